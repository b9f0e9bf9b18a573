#include "core/access/OpcionesAcceso.h"

#include <algorithm>
#include <array>

namespace core::acceso {

QString mensajeA() { return QStringLiteral("Acceso no permitido. comuníquese con el administrador del sistema."); }
QString mensajeB() { return QStringLiteral("Acceso no permitido. Comuníquese con el administrador del sistema."); }
QString mensajeC() { return QStringLiteral("Acceso no permitido. NO se grabarán los cambios."); }

QString mensaje(Reaccion reaccion)
{
    switch (reaccion) {
    case Reaccion::MensajeA:
    case Reaccion::MensajeACierra:
        return mensajeA();
    case Reaccion::MensajeB:
        return mensajeB();
    case Reaccion::MensajeC:
        return mensajeC();
    case Reaccion::Ninguna:
    case Reaccion::BotonInhabilitado:
    case Reaccion::AbreBusqueda:
        break;
    }
    return {};
}

std::span<const Opcion> opciones()
{
    using R = Reaccion;
    const QString& C = moduloCompras;
    static const auto tabla = std::to_array<Opcion>({
        {C, compras::nuevo_articulo, "Creación de artículos y grabación en sus ventanas de detalle", R::MensajeA, R::MensajeC},
        {C, compras::busqueda_articulos, "Búsqueda de artículos", R::MensajeA, R::Ninguna},
        {C, compras::borrar_articulo, "Borrado de artículos", R::MensajeACierra, R::Ninguna},
        {C, compras::precios_articulo, "Grabación de precios de artículos", R::BotonInhabilitado, R::BotonInhabilitado},
        {C, compras::nuevo_proveedor, "Creación y modificación de proveedores y terceros", R::MensajeA, R::BotonInhabilitado},
        {C, compras::busqueda_proveedores, "Búsqueda de proveedores", R::MensajeA, R::Ninguna},
        {C, compras::borrar_proveedor, "Borrado de proveedores y terceros", R::MensajeACierra, R::Ninguna},
        {C, compras::factura, "Facturas de compra", R::AbreBusqueda, R::Ninguna, compras::busqueda_facturas},
        {C, compras::busqueda_facturas, "Búsqueda y consulta de facturas de compra", R::MensajeA, R::Ninguna},
        {C, compras::anular_factura, "Anulación de facturas de compra", R::MensajeACierra, R::Ninguna},
        {C, compras::remision, "Remisiones de proveedor", R::AbreBusqueda, R::Ninguna, compras::busqueda_remisiones},
        {C, compras::busqueda_remisiones, "Búsqueda y consulta de remisiones", R::MensajeA, R::Ninguna},
        {C, compras::anular_remision, "Anulación de remisiones", R::MensajeACierra, R::Ninguna},
        {C, compras::devolucion, "Devoluciones en compras", R::AbreBusqueda, R::Ninguna, compras::busqueda_devoluciones},
        {C, compras::busqueda_devoluciones, "Búsqueda y consulta de devoluciones y egresos", R::MensajeA, R::Ninguna},
        {C, compras::anular_devolucion, "Anulación de devoluciones", R::MensajeACierra, R::Ninguna},
        {C, compras::cotizacion, "Cotizaciones de compra", R::AbreBusqueda, R::Ninguna, compras::busqueda_cotizaciones},
        {C, compras::busqueda_cotizaciones, "Búsqueda y consulta de cotizaciones", R::MensajeA, R::Ninguna},
        {C, compras::anular_cotizacion, "Anulación de cotizaciones", R::MensajeACierra, R::Ninguna},
        {C, compras::orden, "Órdenes de compra", R::AbreBusqueda, R::Ninguna, compras::busqueda_ordenes},
        {C, compras::busqueda_ordenes, "Búsqueda y consulta de órdenes de compra", R::MensajeA, R::Ninguna},
        {C, compras::anular_orden, "Anulación de órdenes de compra", R::MensajeACierra, R::Ninguna},
        {C, compras::grupos_inventario, "Grupos de inventario", R::MensajeB, R::Ninguna},
        {C, compras::marcas, "Definición de marcas", R::MensajeB, R::Ninguna},
        {C, compras::bodegas, "Bodegas", R::MensajeB, R::Ninguna},
        {C, compras::grupos_acreedores, "Grupos acreedores", R::MensajeB, R::Ninguna},
        {C, compras::consecutivos, "Registro de consecutivos", R::MensajeB, R::Ninguna},
        {C, compras::interfaces_compras, "Interfaces compras", R::MensajeB, R::Ninguna},
        {C, compras::formatos_impresion, "Formatos de impresión", R::MensajeB, R::Ninguna},
        {C, compras::informe_catalogo_articulos, "Rango de artículos", R::MensajeB, R::Ninguna},
        {C, compras::informe_proveedores_articulo, "Proveedores por artículo", R::MensajeB, R::Ninguna},
        {C, compras::informe_compras_articulo, "Compras por artículo", R::MensajeB, R::Ninguna},
        {C, compras::informe_faltantes_articulo, "Faltantes por artículo", R::MensajeB, R::Ninguna},
        {C, compras::informe_directorio_proveedores, "Directorio de proveedores", R::MensajeB, R::Ninguna},
        {C, compras::informe_articulos_proveedor, "Artículos por proveedor", R::MensajeB, R::Ninguna},
        {C, compras::informe_compras_proveedor, "Compras por proveedor", R::MensajeB, R::Ninguna},
        {C, compras::informe_articulos_comprados, "Artículos comprados por proveedor", R::MensajeB, R::Ninguna},
        {C, compras::informe_faltantes_proveedor, "Faltantes por proveedor", R::MensajeB, R::Ninguna},
        {C, compras::informe_cronologico, "Comprobantes cronológicos", R::MensajeB, R::Ninguna},
        {C, compras::informe_consecutivos, "Consecutivo de Comprobantes", R::MensajeB, R::Ninguna},
        {C, compras::informe_faltantes_documento, "Faltantes por documento", R::MensajeB, R::Ninguna},
        {C, compras::informe_impuestos, "Impuestos en compras", R::MensajeB, R::Ninguna},
        {C, compras::compras_por_proveedor, "Compras por proveedor", R::MensajeA, R::Ninguna},
        {C, compras::compras_por_articulo, "Compras por artículo", R::MensajeA, R::Ninguna},

        {moduloContabilidad, contabilidad::nueva_cuenta, "Nueva cuenta", R::MensajeACierra, R::Ninguna},
        {moduloContabilidad, contabilidad::grabar_centros_costo, "Centros de costo", R::Ninguna, R::MensajeC},
        {moduloContabilidad, contabilidad::editar_comprobante, "Edición de comprobantes", R::Ninguna, R::BotonInhabilitado},
        {moduloContabilidad, contabilidad::ver_comprobante, "Comprobante contable de un documento", R::MensajeA, R::Ninguna},
        {moduloContabilidad, contabilidad::borrar_comprobante, "Borrado de comprobantes", R::MensajeA, R::Ninguna},

        {moduloInventario, inventario::consulta_entradas, "Consulta de entradas", R::MensajeACierra, R::Ninguna},
        {moduloInventario, inventario::consulta_salidas, "Consulta de salidas", R::MensajeACierra, R::Ninguna},
        {moduloInventario, inventario::consulta_traslados, "Consulta de traslados", R::MensajeACierra, R::Ninguna},
        {moduloInventario, inventario::grabar_traslado_pendiente, "Grabación de traslados pendientes", R::MensajeACierra, R::Ninguna},
        {moduloInventario, inventario::consulta_ajustes, "Consulta de ajustes", R::MensajeACierra, R::Ninguna},
        {moduloInventario, inventario::consulta_ensambles, "Consulta de ensambles", R::MensajeACierra, R::Ninguna},
        {moduloInventario, inventario::consulta_desensambles, "Consulta de desensambles", R::MensajeACierra, R::Ninguna},
        {moduloInventario, inventario::consulta_reservas, "Consulta de reservas", R::MensajeACierra, R::Ninguna},

        {moduloFacturacion, facturacion::consulta_facturas, "Consulta de facturas de venta", R::MensajeACierra, R::Ninguna},
        {moduloFacturacion, facturacion::imprimir_facturas, "Impresión de facturas de venta", R::MensajeA, R::Ninguna},
        {moduloFacturacion, facturacion::consulta_remisiones, "Consulta de remisiones de venta", R::MensajeACierra, R::Ninguna},
        {moduloFacturacion, facturacion::imprimir_remisiones, "Impresión de remisiones de venta", R::MensajeA, R::Ninguna},
        {moduloFacturacion, facturacion::consulta_devoluciones, "Consulta de devoluciones en ventas", R::MensajeACierra, R::Ninguna},
        {moduloFacturacion, facturacion::imprimir_devoluciones, "Impresión de devoluciones en ventas", R::MensajeA, R::Ninguna},
        {moduloFacturacion, facturacion::consulta_pedidos, "Consulta de pedidos de clientes", R::MensajeACierra, R::Ninguna},
        {moduloFacturacion, facturacion::imprimir_pedidos, "Impresión de pedidos de clientes", R::MensajeA, R::Ninguna},

        {moduloCaja, caja::consulta_recibos, "Consulta de recibos de caja", R::MensajeACierra, R::Ninguna},
        {moduloCxPagar, cxpagar::consulta_anticipos, "Consulta de anticipos a proveedores", R::MensajeACierra, R::Ninguna},
    });
    return tabla;
}

const Opcion* opcion(const QString& modulo, int numero)
{
    const auto todas = opciones();
    const auto it = std::find_if(todas.begin(), todas.end(),
                                 [&](const Opcion& o) { return o.numero == numero && o.modulo == modulo; });
    return it == todas.end() ? nullptr : &*it;
}

} // namespace core::acceso
