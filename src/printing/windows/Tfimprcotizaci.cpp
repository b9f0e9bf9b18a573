#include "printing/windows/Tfimprcotizaci.h"

#include "core/Contexto.h"
#include "purchasing/Tfdmcmp.h"

namespace {

impresion::FichaImpresion ficha_de(Contexto& c)
{
    impresion::FichaImpresion f;
    f.titulo = QStringLiteral("Imprimir Cotización");
    f.tamano = QSize(343, 140);
    f.texto = QStringLiteral("Prepare la impresora y presione Imprimir para generar la cotización");
    f.letra = u'Q';
    f.tipo = 25;
    f.ranura = &c.dmcmp.cotizacion_a_imprimir;
    f.filas = QStringLiteral("SELECT * FROM IMPR_COTIPROV(:ID)");
    f.anulado = QStringLiteral("SELECT COPR_ANULADO FROM COTIZACION_PROVEEDOR WHERE COPR_ID = :ID");
    f.con_comprobante = false;
    f.titulo_trabajo = QStringLiteral("Cotizacion proveedor No. ");
    f.modulo_vista = QStringLiteral("GENERAL");
    return f;
}

} // namespace

Tfimprcotizaci::Tfimprcotizaci(Contexto& contexto) : VentanaImpresion(contexto, ficha_de(contexto))
{
    setObjectName(QStringLiteral("Tfimprcotizaci"));
}
