#include "printing/engine/Vocabulario.h"

#include <array>

namespace impresion {

namespace {

using C = Clase;
constexpr Seccion E = Seccion::Encabezado;
constexpr Seccion L = Seccion::Linea;
constexpr Seccion V = Seccion::Comprobante;

constexpr Termino terminos[] = {
    // Header and closing items.
    {u"PREFIJO", u"PREF", C::Texto, E, u""},
    {u"NUMERO", u"NUMERO", C::Texto, E, u""},
    {u"FECHA", u"FECHA", C::Fecha, E, u""},
    {u"FECHA LETRAS", u"FECHA", C::FechaLetras, E, u""},
    {u"VENCE", u"VENCE", C::Fecha, E, u"F"},
    {u"VENCE LETRAS", u"VENCE", C::FechaLetras, E, u"F"},
    {u"DIAS VENCE", u"DIASVENCE", C::Texto, E, u"FO"},
    {u"DIAS PAGO", u"DIASPAGO", C::Texto, E, u"O"},
    {u"DIAS VALIDEZ", u"DIASVENCE", C::Texto, E, u"Q"},
    {u"FACTURA", u"FACTURA", C::Texto, E, u"D"},
    {u"NIT", u"NIT", C::Texto, E, u""},
    {u"DV", u"DV", C::Texto, E, u""},
    {u"TERCERO NOMBRE", u"NOMTERCERO", C::Texto, E, u""},
    {u"TERCERO DIRECCION", u"DIRECCION", C::Texto, E, u""},
    {u"TERCERO CIUDAD", u"CIUDAD", C::Texto, E, u""},
    {u"TERCERO TELEFONO", u"TELEFONO", C::Texto, E, u""},
    {u"TERCERO CONTACTO", u"CONTACTO", C::Texto, E, u""},
    {u"TERCERO FAX", u"FAX", C::Texto, E, u""},
    {u"REGIMEN", u"SIMPLIFICADO", C::Texto, E, u"F"},
    {u"PROVEEDOR CODIGO", u"CODIGOPR", C::Texto, E, u""},
    {u"GRUPO PROVEEDOR CODIGO", u"ZONACOD", C::Texto, E, u""},
    {u"GRUPO PROVEEDOR NOMBRE", u"ZONANOM", C::Texto, E, u""},
    {u"BODEGA", u"CODBODEGA", C::Texto, E, u""},
    {u"NOMBRE BODEGA", u"NOMBODEGA", C::Texto, E, u""},
    {u"NUMERO PROVEEDOR", u"NUMPROV", C::Texto, E, u"FRD"},
    {u"OBSERVACIONES", u"OBS", C::Observaciones, E, u""},
    {u"COTIZACION", u"COTIZACION", C::Texto, E, u"FRO"},
    {u"PEDIDO", u"PEDIDO", C::Texto, E, u"FR"},
    {u"REMISION", u"REMISION", C::Texto, E, u"F"},
    {u"SUBTOTAL", u"SUBTOTAL", C::Dinero, E, u""},
    {u"SUBTOTAL SIN IMPTOS", u"", C::SinImpuestos, E, u"FD"},
    {u"DESCUENTO PIE PORCENTAJE", u"DTOPORC", C::Numero, E, u""},
    {u"DESCUENTO PIE MONTO", u"DTOMONTO", C::Dinero, E, u""},
    {u"VALOR ADICIONAL", u"ADICIONAL", C::Dinero, E, u""},
    {u"IVA TOTAL", u"IVAMONTO", C::Dinero, E, u""},
    {u"VALOR EXTRA", u"EXTRA", C::Dinero, E, u""},
    {u"RETEFUENTE PORCENTAJE", u"RTEFTEPORC", C::Numero, E, u"FD"},
    {u"RETEFUENTE MONTO", u"RTEFTEMONTO", C::Dinero, E, u"FD"},
    {u"RETENCION IVA PORCENTAJE", u"RTEIVAPORC", C::Numero, E, u"FD"},
    {u"RETENCION IVA MONTO", u"RTEIVAMONTO", C::Dinero, E, u"FD"},
    {u"RETENCION ICA PORCENTAJE", u"RTEICAPORC", C::Numero, E, u"FD"},
    {u"RETENCION ICA MONTO", u"RTEICAMONTO", C::Dinero, E, u"FD"},
    {u"DESCUENTO FINANCIERO PORC.", u"DTOFPORC", C::Dinero, E, u"FO"},
    {u"DESCUENTO FINANCIERO MONTO", u"DTOFMONTO", C::Dinero, E, u"FO"},
    {u"DESCUENTO FINANCIERO FECHA", u"FECHADTO", C::Fecha, E, u"FO"},
    {u"TOTAL FACTURA", u"TOTALFAC", C::Dinero, E, u""},
    {u"TOTAL A PAGAR", u"TOTALPAGAR", C::Dinero, E, u"FD"},
    {u"TOTAL FACTURA LETRAS", u"TOTALFAC", C::Letras, E, u""},
    {u"TOTAL A PAGAR LETRAS", u"TOTALPAGAR", C::Letras, E, u"FD"},
    {u"TOTAL CONSUMO", u"TOTCONSUMO", C::Dinero, E, u"FD"},
    {u"SUMA EXENTOS", u"SUMAEX", C::Dinero, E, u""},
    {u"SUMA TARIFA 1", u"SUMA1", C::Dinero, E, u""},
    {u"SUMA TARIFA 2", u"SUMA2", C::Dinero, E, u""},
    {u"SUMA TARIFA 3", u"SUMA3", C::Dinero, E, u""},
    {u"SUMA GRAVADOS", u"SUMAGR", C::Dinero, E, u""},
    {u"IVA TARIFA 1", u"IVA1", C::Dinero, E, u"FD"},
    {u"IVA TARIFA 2", u"IVA2", C::Dinero, E, u"FD"},
    {u"IVA TARIFA 3", u"IVA3", C::Dinero, E, u"FD"},
    {u"PESO FACTURA", u"PESOTOT", C::Numero, E, u"FROD"},
    {u"PESO TOTAL", u"PESOTOT", C::Numero, E, u"FROD"},
    {u"NOMBRE USUARIO", u"", C::UsuarioNombre, E, u""},
    {u"CODIGO USUARIO", u"", C::UsuarioCodigo, E, u""},
    {u"NUMERO PAGINA", u"", C::Pagina, E, u""},
    {u"FECHA REGISTRO", u"", C::AuditoriaFecha, E, u""},
    {u"HORA REGISTRO", u"", C::AuditoriaHora, E, u""},
    {u"USUARIO REGISTRO", u"", C::AuditoriaUsuario, E, u""},
    {u"NOMBRE COMPANIA", u"", C::CompaniaNombre, E, u""},
    {u"DIR COMPANIA", u"", C::CompaniaDireccion, E, u""},
    {u"TELS COMPANIA", u"", C::CompaniaTelefonos, E, u""},
    {u"NIT COMPANIA", u"", C::CompaniaNit, E, u""},
    {u"ENCABEZA COMPANIA", u"", C::CompaniaEncabezado, E, u""},
    {u"LOGO COMPANIA", u"", C::Logo, E, u""},

    // Line items.
    {u"NUMERO ITEM", u"ITEM", C::Texto, L, u""},
    {u"ARTICULO CODIGO", u"ARTICULO", C::Texto, L, u""},
    {u"ARTICULO DESCRIPCION", u"ARTIDES", C::Texto, L, u""},
    {u"ARTICULO COD PROVEEDOR", u"ARTIPROV", C::Texto, L, u"FROQ"},
    {u"ARTICULO CODIGO BARRAS", u"CODBAR", C::Texto, L, u""},
    {u"CANTIDAD", u"CANT", C::Numero, L, u""},
    {u"CANTIDAD BODEGA1", u"CANTB1", C::Numero, L, u"O"},
    {u"CANTIDAD BODEGA2", u"CANTB2", C::Numero, L, u"O"},
    {u"CANTIDAD BODEGA3", u"CANTB3", C::Numero, L, u"O"},
    {u"CANTIDAD BODEGA4", u"CANTB4", C::Numero, L, u"O"},
    {u"CANTIDAD BODEGA5", u"CANTB5", C::Numero, L, u"O"},
    {u"CANTIDAD BODEGA6", u"CANTB6", C::Numero, L, u"O"},
    {u"CANTIDAD BODEGA7", u"CANTB7", C::Numero, L, u"O"},
    {u"CANTIDAD BODEGA8", u"CANTB8", C::Numero, L, u"O"},
    {u"CANTIDAD BODEGA9", u"CANTB9", C::Numero, L, u"O"},
    {u"CANTIDAD BODEGA0", u"CANTB0", C::Numero, L, u"O"},
    {u"LOTE", u"LOTE", C::Texto, L, u"FR"},
    {u"UNIDAD", u"UNIDAD", C::Texto, L, u""},
    {u"BODEGA ITEM", u"BODITEM", C::Texto, L, u""},
    {u"REFERENCIA ITEM", u"REFITEM", C::Texto, L, u"F"},
    {u"PRECIO UNITARIO", u"PRUNIT", C::Dinero, L, u""},
    {u"DESCUENTO ITEM PORCENTAJE", u"DTOITPORC", C::Numero, L, u""},
    {u"DESCUENTO ITEM MONTO", u"DTOITMONTO", C::Dinero, L, u""},
    {u"PRECIO NETO", u"PRNETO", C::Dinero, L, u""},
    {u"IVA ITEM PORCENTAJE", u"IVAPORC", C::Numero, L, u""},
    {u"IVA ITEM MONTO", u"IVAITMONTO", C::Dinero, L, u""},
    {u"IMPOCONSUMO ITEM", u"CONSUMO", C::Dinero, L, u""},
    {u"TOTAL ITEM", u"TOTAL", C::Dinero, L, u""},
    {u"SUBTOTAL ITEM", u"SUBTOTIT", C::Dinero, L, u"F"},
    {u"SUBTOTAL ITEM CON IMPTOS", u"SUBTOTITCON", C::Dinero, L, u"F"},
    {u"ARTICULO GRUPO", u"GRUPO", C::Texto, L, u""},
    {u"ARTICULO SUBGRUPO", u"SUBGRUPO", C::Texto, L, u""},
    {u"ARTICULO MARCA", u"MARCA", C::Texto, L, u""},
    {u"ARTICULO PESO", u"PESO", C::Texto, L, u""},
    {u"ARTICULO ANCHO", u"ANCHO", C::Texto, L, u""},
    {u"ARTICULO ALTO", u"ALTO", C::Texto, L, u""},
    {u"ARTICULO LARGO", u"LARGO", C::Texto, L, u""},
    {u"ARTICULO BARRAS", u"", C::Barras, L, u"FROD"},
    {u"ARTICULO DESC. ADICIONAL", u"", C::DescAdicional, L, u"FROD"},
    {u"PRECIO VENTA", u"", C::PrecioVenta, L, u"F"},

    // Voucher items.
    {u"CUENTA CONTABLE", u"CUENTA", C::Texto, V, u""},
    {u"NOMBRE CUENTA CONTABLE", u"NOMCUENTA", C::Texto, V, u""},
    {u"TERCERO CONTABLE", u"NIT", C::Texto, V, u""},
    {u"NOMBRE TERCERO CONTABLE", u"NOMTERC", C::Texto, V, u""},
    {u"CONCEPTO CONTABLE", u"CONCEPTO", C::Texto, V, u""},
    {u"REFERENCIA CONTABLE", u"REF", C::Texto, V, u""},
    {u"CENTRO CONTABLE", u"PROY", C::Texto, V, u""},
    {u"SUBCENTRO CONTABLE", u"CENTRO", C::Texto, V, u""},
    {u"BASE CONTABLE", u"BASE", C::Numero, V, u""},
    {u"PORCENTAJE CONTABLE", u"PORC", C::Numero, V, u""},
    {u"DEBITO CONTABLE", u"DEBITO", C::Numero, V, u""},
    {u"CREDITO CONTABLE", u"CREDITO", C::Numero, V, u""},
};

} // namespace

const Termino* busque_termino(QStringView nombre, Seccion seccion, QChar documento)
{
    for (const Termino& t : terminos) {
        if (t.seccion != seccion || t.nombre != nombre)
            continue;
        if (!t.documentos.isEmpty() && !t.documentos.contains(documento))
            return nullptr;
        return &t;
    }
    return nullptr;
}

} // namespace impresion
