#include "printing/windows/Tfimprremisionc.h"

#include "core/Contexto.h"
#include "purchasing/Tfdmcmp.h"

namespace {

impresion::FichaImpresion ficha_de(Contexto& c)
{
    impresion::FichaImpresion f;
    f.titulo = QStringLiteral("Imprimir remisión");
    f.tamano = QSize(324, 140);
    f.texto = QStringLiteral("Prepare la impresora y presione Imprimir para generar la remisión");
    f.letra = u'R';
    f.tipo = 22;
    f.ranura = &c.dmcmp.remision_a_imprimir;
    f.filas = QStringLiteral("SELECT * FROM IMPR_REMIPROV(:ID)");
    f.anulado = QStringLiteral("SELECT REPR_ANULADO FROM REMISION_PROVEEDOR WHERE REPR_ID = :ID");
    f.con_comprobante = false;
    f.titulo_trabajo = QStringLiteral("Remision proveedor No. ");
    f.modulo_vista = QStringLiteral("");
    return f;
}

} // namespace

Tfimprremisionc::Tfimprremisionc(Contexto& contexto) : VentanaImpresion(contexto, ficha_de(contexto))
{
    setObjectName(QStringLiteral("Tfimprremisionc"));
}
