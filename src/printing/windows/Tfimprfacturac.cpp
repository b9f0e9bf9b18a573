#include "printing/windows/Tfimprfacturac.h"

#include "core/Contexto.h"
#include "purchasing/Tfdmcmp.h"

namespace {

impresion::FichaImpresion ficha_de(Contexto& c)
{
    impresion::FichaImpresion f;
    f.titulo = QStringLiteral("Impresión de facturas");
    f.tamano = QSize(324, 140);
    f.texto = QStringLiteral("Prepare la impresora y presione Imprimir para generar la factura");
    f.letra = u'F';
    f.tipo = 21;
    f.ranura = &c.dmcmp.factura_a_imprimir;
    f.filas = QStringLiteral("SELECT * FROM IMPR_FACTCOMP(:ID)");
    f.anulado = QStringLiteral("SELECT FACO_ANULADO FROM FACTURAS_COMPRA WHERE FACO_ID = :ID");
    f.con_comprobante = true;
    f.titulo_trabajo = QStringLiteral("Factura de compra No. ");
    f.modulo_vista = QStringLiteral("");
    return f;
}

} // namespace

Tfimprfacturac::Tfimprfacturac(Contexto& contexto) : VentanaImpresion(contexto, ficha_de(contexto))
{
    setObjectName(QStringLiteral("Tfimprfacturac"));
}
