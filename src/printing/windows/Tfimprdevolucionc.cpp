#include "printing/windows/Tfimprdevolucionc.h"

#include "core/Contexto.h"
#include "purchasing/Tfdmcmp.h"

namespace {

impresion::FichaImpresion ficha_de(Contexto& c)
{
    impresion::FichaImpresion f;
    f.titulo = QStringLiteral("Imprimir devolución");
    f.tamano = QSize(337, 140);
    f.texto = QStringLiteral("Prepare la impresora y presione Imprimir para generar la devolución");
    f.letra = u'D';
    f.tipo = 24;
    f.ranura = &c.dmcmp.devolucion_a_imprimir;
    f.filas = QStringLiteral("SELECT * FROM IMPR_DEVOLPROV(:ID)");
    f.anulado = QStringLiteral("SELECT DVCO_ANULADO FROM DEVOLUCIONES_COMPRAS WHERE DVCO_ID = :ID");
    f.con_comprobante = true;
    f.titulo_trabajo = QStringLiteral("Devolucion proveedor No. ");
    f.modulo_vista = QStringLiteral("");
    return f;
}

} // namespace

Tfimprdevolucionc::Tfimprdevolucionc(Contexto& contexto) : VentanaImpresion(contexto, ficha_de(contexto))
{
    setObjectName(QStringLiteral("Tfimprdevolucionc"));
}
