#pragma once
// The access options this module asks for, by module of the suite, and what
// the module does when one is refused. Users hold options per company in
// ACCESO_USUARIO; the numbers below are the ones stored there.

#include <QString>

#include <span>

namespace core::acceso {

// Module names as ACCESO_USUARIO stores them.
inline const QString moduloCompras = QStringLiteral("COMPRAS");
inline const QString moduloContabilidad = QStringLiteral("CONTABILIDAD");
inline const QString moduloInventario = QStringLiteral("INVENTARIO");
inline const QString moduloFacturacion = QStringLiteral("FACTURACION");
inline const QString moduloCaja = QStringLiteral("CAJA");
inline const QString moduloCxPagar = QStringLiteral("C. X PAGAR");

// A refused option shows one of these with a plain information box. A and B
// differ only in the capital of "Comuníquese": B is the maintenance and
// report windows' text.
QString mensajeA();
QString mensajeB();
QString mensajeC();

enum class Reaccion {
    Ninguna,
    MensajeA,            // the message, and nothing opens or happens
    MensajeB,
    MensajeC,            // saving: the changes are not applied
    MensajeACierra,      // the window that asked closes itself
    BotonInhabilitado,   // the window's save button is disabled instead
    AbreBusqueda,        // an entry window: the document's search opens instead
};

// Options of module "COMPRAS". Windows shared with other modules of the
// suite (articles, suppliers, terceros) ask them under the running module's
// name, which in this module is "COMPRAS".
namespace compras {
constexpr int nuevo_articulo = 0;            // also saving in the article detail windows
constexpr int busqueda_articulos = 1;
constexpr int borrar_articulo = 2;
constexpr int precios_articulo = 3;
constexpr int nuevo_proveedor = 10;          // also saving an edited tercero
constexpr int busqueda_proveedores = 11;
constexpr int borrar_proveedor = 12;
constexpr int factura = 20;
constexpr int busqueda_facturas = 21;
constexpr int anular_factura = 22;
constexpr int remision = 30;
constexpr int busqueda_remisiones = 31;
constexpr int anular_remision = 32;
constexpr int devolucion = 40;
constexpr int busqueda_devoluciones = 41;    // also the cash disbursement consultation
constexpr int anular_devolucion = 42;
constexpr int cotizacion = 50;
constexpr int busqueda_cotizaciones = 51;
constexpr int anular_cotizacion = 52;
constexpr int orden = 60;
constexpr int busqueda_ordenes = 61;
constexpr int anular_orden = 62;
constexpr int grupos_inventario = 70;
constexpr int marcas = 71;
constexpr int bodegas = 72;
constexpr int grupos_acreedores = 73;
constexpr int consecutivos = 74;
constexpr int interfaces_compras = 75;
constexpr int formatos_impresion = 76;
constexpr int informe_catalogo_articulos = 80;
constexpr int informe_proveedores_articulo = 81;
constexpr int informe_compras_articulo = 82;
constexpr int informe_faltantes_articulo = 83;
constexpr int informe_directorio_proveedores = 90;
// 91 and 92 guard the reports their windows open: the articles of a
// supplier at 91, the supplier's purchases at 92.
constexpr int informe_articulos_proveedor = 91;
constexpr int informe_compras_proveedor = 92;
constexpr int informe_articulos_comprados = 93;
constexpr int informe_faltantes_proveedor = 94;
constexpr int informe_cronologico = 100;
constexpr int informe_consecutivos = 101;
constexpr int informe_faltantes_documento = 102;
constexpr int informe_impuestos = 103;
constexpr int compras_por_proveedor = 110;
constexpr int compras_por_articulo = 111;
} // namespace compras

namespace contabilidad {
constexpr int nueva_cuenta = 0;
constexpr int grabar_centros_costo = 20;
constexpr int editar_comprobante = 30;
constexpr int ver_comprobante = 31;
constexpr int borrar_comprobante = 32;
} // namespace contabilidad

namespace inventario {
constexpr int consulta_entradas = 11;
constexpr int consulta_salidas = 21;
constexpr int consulta_traslados = 31;
constexpr int grabar_traslado_pendiente = 33;
constexpr int consulta_ajustes = 41;
constexpr int consulta_ensambles = 51;
constexpr int consulta_desensambles = 61;
constexpr int consulta_reservas = 71;
} // namespace inventario

namespace facturacion {
constexpr int consulta_facturas = 21;
constexpr int imprimir_facturas = 23;
constexpr int consulta_remisiones = 31;
constexpr int imprimir_remisiones = 33;
constexpr int consulta_devoluciones = 41;
constexpr int imprimir_devoluciones = 43;
constexpr int consulta_pedidos = 61;
constexpr int imprimir_pedidos = 63;
} // namespace facturacion

namespace caja {
constexpr int consulta_recibos = 21;
} // namespace caja

namespace cxpagar {
constexpr int consulta_anticipos = 51;
} // namespace cxpagar

struct Opcion {
    const QString& modulo;
    int numero;
    const char* guarda;       // what the option protects, as users know it
    Reaccion reaccion;        // on opening or acting
    Reaccion alGrabar;        // on saving, where the option also guards a save
    int busqueda = -1;        // AbreBusqueda: the search's own option
};

// Every option the module asks for.
std::span<const Opcion> opciones();
// nullptr for an option the module never asks for.
const Opcion* opcion(const QString& modulo, int numero);
// The message a refusal shows; empty for reactions without one.
QString mensaje(Reaccion reaccion);

} // namespace core::acceso
