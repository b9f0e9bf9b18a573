#include "app/navegacion/Rutas.h"

#include "accounting/cuentas/Tfcentros.h"
#include "accounting/cuentas/Tfconceptos.h"
#include "accounting/cuentas/Tfcuentas.h"
#include "accounting/cuentas/Tfmodcuenta.h"
#include "accounting/cuentas/Tfnvacuenta.h"
#include "accounting/cuentas/Tfpuc.h"
#include "accounting/interfaces/FormaInterfaz.h"
#include "accounting/interfaces/Tfinterfaces.h"
#include "accounting/interfaces/Tfpreginterfaz.h"
#include "accounting/revision/Tfcontabiliza.h"
#include "app/Tfacercade.h"
#include "app/Tfprincipal.h"
#include "purchasing/consolidation/Tfdocxproveedor.h"
#include "purchasing/consolidation/Tffaltadoc.h"
#include "purchasing/invoice/Tffactcomp.h"
#include "purchasing/numbering/TFConsecut.h"
#include "app/menus/VentanasMenu.h"
#include "core/Contexto.h"
#include "core/access/OpcionesAcceso.h"
#include "core/Tfdm.h"
#include "masters/articulos/TFBuscarti.h"
#include "masters/articulos/TFEditararti.h"
#include "masters/articulos/TFNuevoarti.h"
#include "masters/articulos/Tfarticulos.h"
#include "masters/articulos/Tfarticulosprod.h"
#include "masters/articulos/Tfcodigosbarrart.h"
#include "masters/articulos/Tfconsprecios.h"
#include "masters/articulos/Tfcontabilart.h"
#include "masters/articulos/Tfdatosadicart.h"
#include "masters/articulos/Tfpreciosart.h"
#include "masters/articulos/Tfprovxart.h"
#include "masters/articulos/Tftarifiva.h"
#include "masters/articulos/Tfunidadarticulo.h"
#include "masters/terceros/Tfbuscprove.h"
#include "masters/terceros/Tfciudades.h"
#include "masters/terceros/Tfgruprov.h"
#include "masters/terceros/Tfmodproveedor.h"
#include "masters/terceros/Tfmodtercero.h"
#include "masters/terceros/Tfnvoproveedor.h"
#include "masters/terceros/Tfnvotercero.h"
#include "masters/terceros/Tfpaises.h"
#include "masters/terceros/Tfterceros.h"
#include "payables/exchange_rate/Tftasacambiodia.h"
#include "printing/formats/TFmoverforma.h"
#include "printing/formats/Tfformatos.h"
#include "printing/formats/Tfmodformato.h"
#include "printing/formats/Tfnvoformato.h"
#include "printing/windows/Tfimprcotizaci.h"
#include "printing/windows/Tfimprdevolucionc.h"
#include "printing/windows/Tfimprfacturac.h"
#include "printing/windows/Tfimprarticulo.h"
#include "printing/windows/Tfimprorden.h"
#include "printing/windows/Tfimprremisionc.h"

#include <algorithm>
#include <stdexcept>

namespace navegacion {

namespace {

namespace op = core::acceso::compras;

// The window of the route belongs to a later part of the module.
const Fabrica pendiente;

template <typename Ventana>
Fabrica ventana()
{
    return [](Contexto& c, Tfprincipal&) -> QWidget* { return new Ventana(c); };
}

Fabrica accion(void (Tfprincipal::*metodo)())
{
    return [metodo](Contexto&, Tfprincipal& principal) -> QWidget* {
        (principal.*metodo)();
        return nullptr;
    };
}

// Items that are shown and answer, but do nothing.
const Fabrica nada = [](Contexto&, Tfprincipal&) -> QWidget* { return nullptr; };

QWidget* acercaDe(Contexto&, Tfprincipal&) { return new Tfacercade; }

QWidget* tasaCambio(Contexto& c, Tfprincipal&)
{
    if (!Tftasacambiodia::falta_tasa_de_hoy(c.dm))
        return nullptr;
    return new Tftasacambiodia(c);
}

// A window that may refuse to open once it has looked (its message shown).
template <typename Ventana>
Fabrica siAbre()
{
    return [](Contexto& c, Tfprincipal&) -> QWidget* {
        auto* v = new Ventana(c);
        if (v->puede_abrir())
            return v;
        delete v;
        return nullptr;
    };
}

// A search opened from the menu browses; one opened by a document picks.
template <typename Ventana>
Fabrica consulta()
{
    return [](Contexto& c, Tfprincipal&) -> QWidget* {
        c.dm.desde_menu.put(true);
        return new Ventana(c);
    };
}

// A picker run modally by a box or a cell: it hides what only the
// maintenance list offers and answers Ok with its choice.
template <typename Ventana>
Fabrica seleccion()
{
    return [](Contexto& c, Tfprincipal&) -> QWidget* {
        c.dm.seleccion_modal.put(true);
        return new Ventana(c);
    };
}

QWidget* nuevaCuenta(Contexto& c, Tfprincipal&)
{
    if (!Tfnvacuenta::permitida(c))
        return nullptr;
    return new Tfnvacuenta(c);
}

QPoint sobreElBorde(QSize cliente, int alto) { return {1, cliente.height() - alto - 120}; }
QPoint alLado(QSize cliente, int alto) { return {196, cliente.height() - alto - 120}; }

} // namespace

std::span<const Ruta> rutas()
{
    static const std::vector<Ruta> tabla = {
        // The main window's own actions.
        {"configurar_impresora", "Configuración de la impresora", -1, {}, accion(&Tfprincipal::configure_impresora)},
        {"salir", "Fin del módulo", -1, {}, accion(&Tfprincipal::salga)},
        {"organizar", "Organizar los iconos", -1, {}, accion(&Tfprincipal::organice_iconos)},
        {"cascada", "Ventanas en cascada", -1, {}, accion(&Tfprincipal::ponga_en_cascada)},
        {"cerrar", "Cerrar la ventana activa", -1, {}, accion(&Tfprincipal::cierre_activa)},
        {"minimizar_todas", "Minimizar todas las ventanas", -1, {}, accion(&Tfprincipal::minimice_todas)},
        {"contenido", "Contenido de la ayuda", -1, {}, nada},
        {"buscar", "Búsqueda en la ayuda", -1, {}, nada},
        {"acerca_de", "Acerca de", -1, {}, acercaDe},

        // Master data. The searches opened from here browse (desde_menu)
        // instead of picking for a document line.
        {"nuevo_articulo", "Nuevo artículo", op::nuevo_articulo, {}, ventana<TFNuevoarti>()},
        {"editar_articulo", "Consultar/Modificar artículo", -1, {}, ventana<TFEditararti>()},
        {"unidades_articulo", "Presentaciones", -1, {}, ventana<Tfunidadarticulo>()},
        {"barras_articulo", "Códigos de barras", -1, {}, ventana<Tfcodigosbarrart>()},
        {"precios_articulo", "Precios artículo", -1, {}, ventana<Tfpreciosart>()},
        {"contabilizacion_articulo", "Contabilización artículo", -1, {}, ventana<Tfcontabilart>()},
        {"datos_adicionales_articulo", "Datos adicionales artículo", -1, {}, ventana<Tfdatosadicart>()},
        {"consulta_precios", "Consulta de Precios", -1, {}, ventana<Tfconsprecios>()},
        {"composicion_articulo", "Composición producto", -1, {}, ventana<Tfarticulosprod>()},
        {"lista_articulos", "Artículos del inventario", -1, {}, ventana<Tfarticulos>()},
        {"tarifas_iva", "Tarifas de IVA", -1, {}, ventana<Tftarifiva>()},
        {"proveedores_articulo", "Proveedores por artículo", -1, {}, ventana<Tfprovxart>()},
        {"busqueda_articulos", "Búsqueda de artículos", op::busqueda_articulos, {}, consulta<TFBuscarti>()},
        {nombres::eligeArticulo, "Búsqueda de artículos", -1, {}, ventana<TFBuscarti>()},
        {nombres::comprasPorArticulo, "Compras por artículo", op::compras_por_articulo, {}, pendiente},
        {"nuevo_proveedor", "Nuevo proveedor", op::nuevo_proveedor, {}, siAbre<Tfnvoproveedor>()},
        {"modificar_proveedor", "Modificar acreedor", -1, {}, siAbre<Tfmodproveedor>()},
        {"terceros", "Busqueda de Terceros", -1, {}, ventana<Tfterceros>()},
        {"nuevo_tercero", "Nuevo tercero", op::nuevo_proveedor, {}, siAbre<Tfnvotercero>()},
        {"modificar_tercero", "Modificar tercero", -1, {}, siAbre<Tfmodtercero>()},
        {"ciudades", "Ciudades", -1, {}, ventana<Tfciudades>()},
        {"paises", "Paises", -1, {}, ventana<Tfpaises>()},
        {"busqueda_proveedores", "Búsqueda de proveedores", op::busqueda_proveedores, {}, consulta<Tfbuscprove>()},
        {nombres::eligeProveedor, "Búsqueda de proveedores", -1, {}, ventana<Tfbuscprove>()},
        {"compras_proveedor", "Compras por proveedor", op::compras_por_proveedor, {}, pendiente},

        // The five documents: entry, or its search when the entry is refused.
        {"factura", "Factura de compra", op::factura, "busqueda_facturas", ventana<Tffactcomp>()},
        {"busqueda_facturas", "Búsqueda de facturas", op::busqueda_facturas, {}, pendiente},
        {"remision", "Remisión de proveedor", op::remision, "busqueda_remisiones", pendiente},
        {"busqueda_remisiones", "Búsqueda de remisiones", op::busqueda_remisiones, {}, pendiente},
        {"devolucion", "Devolución en compras", op::devolucion, "busqueda_devoluciones", pendiente},
        {"busqueda_devoluciones", "Búsqueda de devoluciones", op::busqueda_devoluciones, {}, pendiente},
        {"cotizacion", "Cotización de compra", op::cotizacion, "busqueda_cotizaciones", pendiente},
        {"busqueda_cotizaciones", "Búsqueda de cotizaciones", op::busqueda_cotizaciones, {}, pendiente},
        {"orden", "Orden de compra", op::orden, "busqueda_ordenes", pendiente},
        {"busqueda_ordenes", "Búsqueda de órdenes de compra", op::busqueda_ordenes, {}, pendiente},
        {nombres::tasaCambio, "Tasa de cambio diaria", -1, {}, tasaCambio},
        // Opened modally by the entry windows to bring earlier documents.
        {Tfdocxproveedor::ruta(), "Documentos por proveedor", -1, {}, ventana<Tfdocxproveedor>()},
        {Tffaltadoc::ruta(), "Pendientes por documento", -1, {}, ventana<Tffaltadoc>()},
        {"imprimir_factura", "Impresión de facturas", -1, {}, ventana<Tfimprfacturac>()},
        {"imprimir_remision", "Imprimir remisión", -1, {}, ventana<Tfimprremisionc>()},
        {"imprimir_orden", "Imprimir orden compra", -1, {}, ventana<Tfimprorden>()},
        {"imprimir_devolucion", "Imprimir devolución", -1, {}, ventana<Tfimprdevolucionc>()},
        {"imprimir_cotizacion", "Imprimir Cotización", -1, {}, ventana<Tfimprcotizaci>()},
        {"imprimir_articulo", "Imprimir rótulo artículo", -1, {}, ventana<Tfimprarticulo>()},

        // Reports.
        {"informe_catalogo_articulos", "Rango de artículos", op::informe_catalogo_articulos, {}, pendiente},
        {"informe_proveedores_articulo", "Proveedores por artículo", op::informe_proveedores_articulo, {}, pendiente},
        {"informe_compras_articulo", "Compras por artículo", op::informe_compras_articulo, {}, pendiente},
        {"informe_faltantes_articulo", "Faltantes por artículo", op::informe_faltantes_articulo, {}, pendiente},
        {"informe_directorio", "Directorio de proveedores", op::informe_directorio_proveedores, {}, pendiente},
        {"informe_articulos_proveedor", "Artículos por proveedor", op::informe_articulos_proveedor, {}, pendiente},
        {"informe_compras_proveedor", "Compras por proveedor", op::informe_compras_proveedor, {}, pendiente},
        {"informe_articulos_comprados", "Artículos comprados por proveedor", op::informe_articulos_comprados, {}, pendiente},
        {"informe_faltantes_proveedor", "Faltantes por proveedor", op::informe_faltantes_proveedor, {}, pendiente},
        // Every user may see the annual purchases: the route has no option.
        {"informe_compras_anuales", "Compras x proveedor anual", -1, {}, pendiente},
        {"informe_cronologico", "Comprobantes cronológicos", op::informe_cronologico, {}, pendiente},
        {"informe_consecutivos", "Consecutivo de Comprobantes", op::informe_consecutivos, {}, pendiente},
        {"informe_faltantes_documento", "Faltantes por documento", op::informe_faltantes_documento, {}, pendiente},
        {"informe_impuestos", "Impuestos en compras", op::informe_impuestos, {}, pendiente},

        // Maintenance.
        {"grupos_inventario", "Grupos de inventario", op::grupos_inventario, {}, pendiente},
        {"marcas", "Definición de marcas", op::marcas, {}, pendiente},
        {"bodegas", "Bodegas", op::bodegas, {}, pendiente},
        {"grupos_acreedores", "Grupos acreedores", op::grupos_acreedores, {}, ventana<Tfgruprov>()},
        {"numeracion", "Registro de consecutivos", op::consecutivos, {}, ventana<TFConsecut>()},
        {"interfaz_contable", "Interfaces compras", op::interfaces_compras, {}, ventana<Tfinterfaces>()},
        {"nueva_interfaz", "Nueva interface contable", op::interfaces_compras, {}, ventana<Tfnvainterfaz>()},
        {"modificar_interfaz", "Editar interface contable", op::interfaces_compras, {}, ventana<Tfmodinterfaz>()},

        // The chart of accounts and what the voucher lines name; their
        // rights are options of "CONTABILIDAD", checked by the windows.
        {"cuentas", "Mantenimiento de cuentas", -1, {}, ventana<Tfcuentas>()},
        {"elige_cuenta", "Mantenimiento de cuentas", -1, {}, seleccion<Tfcuentas>()},
        {"nueva_cuenta", "Nueva cuenta", -1, {}, nuevaCuenta},
        {"modificar_cuenta", "Modificar cuenta", -1, {}, ventana<Tfmodcuenta>()},
        {"puc", "Plan Unico de Cuentas", -1, {}, consulta<Tfpuc>()},
        {"elige_puc", "Plan Unico de Cuentas", -1, {}, ventana<Tfpuc>()},
        {"centros", "Registro de centros de costo", -1, {}, ventana<Tfcentros>()},
        {"elige_centro", "Registro de centros de costo", -1, {}, seleccion<Tfcentros>()},
        {"conceptos", "Conceptos", -1, {}, consulta<Tfconceptos>()},
        {"elige_concepto", "Conceptos", -1, {}, ventana<Tfconceptos>()},
        {"revisar_contabilizacion", "Contabilización", -1, {}, ventana<Tfcontabiliza>()},
        {"elige_interfaz", "Interfaz contable", -1, {}, ventana<Tfpreginterfaz>()},
        {"formatos_impresion", "Formatos de impresión", op::formatos_impresion, {}, ventana<Tfformatos>()},
        {"nuevo_formato", "Definición de formatos documentos", op::formatos_impresion, {}, ventana<Tfnvoformato>()},
        {"modificar_formato", "Definición de formatos documentos", op::formatos_impresion, {}, ventana<Tfmodformato>()},
        {"mover_formato", "Mover Formato", op::formatos_impresion, {}, ventana<TFmoverforma>()},

        // The menu windows check nothing themselves; their buttons do.
        {"menu_mantenimiento", "Mantenimiento", -1, {}, ventana<TFMenumant>()},
        {"menu_informes", "Informes", -1, {}, ventana<Tfmnuinformes>()},
        {"menu_informes_articulo", "Inf. x artículo", -1, {}, ventana<Tfmnuarticulo>()},
        {"menu_informes_proveedor", "Inf. x proveedor", -1, {}, ventana<Tfmnuinfxprov>()},
        {"menu_informes_documento", "Inf. x documento", -1, {}, ventana<Tfmnudocum>()},
    };
    return tabla;
}

const Ruta* ruta(const QString& nombre)
{
    const auto todas = rutas();
    const auto it = std::find_if(todas.begin(), todas.end(), [&](const Ruta& r) { return r.nombre == nombre; });
    return it == todas.end() ? nullptr : &*it;
}

std::span<const ItemMenu> menuPrincipal()
{
    const QString documentos = QStringLiteral("&Documentos");
    const QString informes = QStringLiteral("&Informes");
    const QString mantenimiento = QStringLiteral("&Mantenimiento");
    const QKeySequence sin;
    static const std::vector<ItemMenu> tabla = {
        {"&Archivo", {}, "&Configurar impresora", sin, "configurar_impresora"},
        {"&Archivo", {}, "&Salir", QKeySequence(Qt::CTRL | Qt::Key_S), "salir"},

        {"A&rtículos", {}, "&Nuevo Artículo", QKeySequence(Qt::CTRL | Qt::Key_A), "nuevo_articulo"},
        {"A&rtículos", {}, "&Busqueda artículos", QKeySequence(Qt::CTRL | Qt::Key_F2), "busqueda_articulos"},
        {"A&rtículos", {}, "&Ver movimiento", QKeySequence(Qt::SHIFT | Qt::Key_F9), nombres::comprasPorArticulo},

        {"&Proveedores", {}, "&Nuevo Proveedor", QKeySequence(Qt::CTRL | Qt::Key_R), "nuevo_proveedor"},
        {"&Proveedores", {}, "&Busqueda proveedor", QKeySequence(Qt::CTRL | Qt::Key_F), "busqueda_proveedores"},
        {"&Proveedores", {}, "&Ver movimiento", QKeySequence(Qt::SHIFT | Qt::Key_F10), "compras_proveedor"},

        {documentos, "&Facturas", "Realizar &factura compra", sin, "factura"},
        {documentos, "&Facturas", "&Busqueda facturas", QKeySequence(Qt::SHIFT | Qt::Key_F1), "busqueda_facturas"},
        {documentos, " &Remisiones", "Registrar una &remisión", sin, "remision"},
        {documentos, " &Remisiones", "&Busqueda remisiones", QKeySequence(Qt::SHIFT | Qt::Key_F2), "busqueda_remisiones"},
        {documentos, " &Devoluciones", "Registrar una &devolución", sin, "devolucion"},
        {documentos, " &Devoluciones", "&Busqueda devoluciones", QKeySequence(Qt::SHIFT | Qt::Key_F3), "busqueda_devoluciones"},
        {documentos, " &Cotizaciones", "Realizar una &cotización", sin, "cotizacion"},
        {documentos, " &Cotizaciones", "&Buscar cotizaciones", QKeySequence(Qt::SHIFT | Qt::Key_F4), "busqueda_cotizaciones"},
        {documentos, " &Ordenes compra", "Realizar &orden compra", sin, "orden"},
        {documentos, " &Ordenes compra", "&Buscar ordenes", QKeySequence(Qt::SHIFT | Qt::Key_F5), "busqueda_ordenes"},
        {documentos, {}, "Tasa de cambio", sin, nombres::tasaCambio},

        {informes, "Informes por &artículo", "&Catalogo artículos", sin, "informe_catalogo_articulos"},
        {informes, "Informes por &artículo", "Artículos por &proveedor", sin, "informe_proveedores_articulo"},
        {informes, "Informes por &artículo", "&Compras por artículo", sin, "informe_compras_articulo"},
        {informes, "Informes por &artículo", "&Faltentes por artículo", sin, "informe_faltantes_articulo"},
        {informes, "Informes por &proveedore", "&Directorio", sin, "informe_directorio"},
        {informes, "Informes por &proveedore", "Artículos por &proveedor", sin, "informe_articulos_proveedor"},
        {informes, "Informes por &proveedore", "&Compras por proveedor", sin, "informe_compras_proveedor"},
        {informes, "Informes por &proveedore", "Artículos co&mprados", sin, "informe_articulos_comprados"},
        {informes, "Informes por &proveedore", "&Faltantes por proveedor", sin, "informe_faltantes_proveedor"},
        {informes, "&Documentos", "Cro&nológico", sin, "informe_cronologico"},
        {informes, "&Documentos", "Con&secutivos", sin, "informe_consecutivos"},
        {informes, "&Documentos", "&Faltantes compras", sin, "informe_faltantes_documento"},
        {informes, "&Documentos", "&Impuestos compras", sin, "informe_impuestos"},

        {mantenimiento, {}, "Grupos &inventario", sin, "grupos_inventario"},
        {mantenimiento, {}, "&Marcas", sin, "marcas"},
        {mantenimiento, {}, "&Bodegas", sin, "bodegas"},
        {mantenimiento, {}, "Grupos &acreedor", sin, "grupos_acreedores"},
        {mantenimiento, {}, "&Numeración", sin, "numeracion"},
        {mantenimiento, {}, "Interfaz conta&ble", sin, "interfaz_contable"},
        {mantenimiento, {}, "&Formatos impresión", sin, "formatos_impresion"},

        {"&Ventana", {}, "&Organizar", sin, "organizar"},
        {"&Ventana", {}, "C&ascada", sin, "cascada"},
        {"&Ventana", {}, "&Cerrar", sin, "cerrar"},
        {"&Ventana", {}, "&Minimizar todas", sin, "minimizar_todas"},

        {"A&yuda", {}, "&Contenido", sin, "contenido"},
        {"A&yuda", {}, "&Buscar", sin, "buscar"},
        {"A&yuda", {}, "&Acerca de", sin, "acerca_de"},
    };
    return tabla;
}

std::span<const Boton> botonesSuperiores()
{
    static const std::vector<Boton> tabla = {
        {"Compras x artículo", nombres::comprasPorArticulo},
        {"Compras x proveedor", "compras_proveedor"},
    };
    return tabla;
}

std::span<const Boton> botonesLaterales()
{
    // The menu bar keeps its letters; two buttons that shared one with a menu
    // ("&Mantenimiento", "&Proveedores") take another letter of their caption.
    static const std::vector<Boton> tabla = {
        {"Artic&ulos", "busqueda_articulos"},
        {"Prov&eedores", "busqueda_proveedores"},
        {"&Facturas", "factura"},
        {"Remi&siones", "remision"},
        {"Dev&oluciones", "devolucion"},
        {"Coti&zaciones", "cotizacion"},
        {"Ordenes &compra", "orden"},
        {"Man&tenimiento", "menu_mantenimiento"},
        {"I&nformes", "menu_informes"},
    };
    return tabla;
}

const DefinicionMenu& ventanaMenu(const QString& clase)
{
    static const std::vector<DefinicionMenu> tabla = {
        {"TFMenumant", "Mantenimiento", {194, 264}, [](QSize c) { return sobreElBorde(c, 264); },
         {{"Grupos in&ventario", "grupos_inventario"},
          {"&Marcas", "marcas"},
          {"&Bodegas", "bodegas"},
          {"Grupos acr&eedor", "grupos_acreedores"},
          {"&Numeración", "numeracion"},
          {"Interfa&z contable", "interfaz_contable"},
          {"&Formatos", "formatos_impresion"}}},
        {"Tfmnuinformes", "Informes", {169, 142}, [](QSize) { return QPoint(1, 320); },
         {{"Inf. &artículo", "menu_informes_articulo"},
          {"Inf. pro&veedor", "menu_informes_proveedor"},
          {"Do&cumentos", "menu_informes_documento"}}},
        {"Tfmnuarticulo", "Inf. x artículo", {169, 173}, [](QSize c) { return alLado(c, 173); },
         {{"Ca&tálogo artículos", "informe_catalogo_articulos"},
          {"Artículo pro&veedor", "informe_proveedores_articulo"},
          {"Co&mpras artículo", "informe_compras_articulo"},
          {"&Faltante artículo", "informe_faltantes_articulo"}}},
        {"Tfmnuinfxprov", "Inf. x proveedor", {177, 230}, [](QSize c) { return alLado(c, 230); },
         {{"Dire&ctorio", "informe_directorio"},
          {"Art. pro&veedor", "informe_articulos_proveedor"},
          {"Co&mpras prov.", "informe_compras_proveedor"},
          {"Artíc&ulos compra", "informe_articulos_comprados"},
          {"&Faltantes prov.", "informe_faltantes_proveedor"},
          {"Compras &Anuales", "informe_compras_anuales"}}},
        {"Tfmnudocum", "Inf. x documento", {172, 173}, [](QSize c) { return alLado(c, 173); },
         {{"Cro&nológico", "informe_cronologico"},
          {"Con&secutivos", "informe_consecutivos"},
          {"&Faltantes compra", "informe_faltantes_documento"},
          {"I&mpuestos compra", "informe_impuestos"}}},
    };
    const auto it = std::find_if(tabla.begin(), tabla.end(), [&](const DefinicionMenu& d) { return d.clase == clase; });
    if (it == tabla.end())
        throw std::logic_error("unknown menu window " + clase.toStdString());
    return *it;
}

} // namespace navegacion
