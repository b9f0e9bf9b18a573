// Bringing delivery notes and orders into the purchase invoice window from
// the keyboard: the related-document fields left with a number or "?", the
// documents-by-supplier window answered with its keys, and what the
// window's own rules then do with the lines brought.
#include "purchasing/invoice/testing/VentanaFacturaDePrueba.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "purchasing/consolidation/Tfdocxproveedor.h"

#include <QTableView>

namespace {

using namespace factura_prueba;

// Two orders and a delivery note of the window's supplier.
const QStringList documentos = {
    "INSERT INTO ORDENES_COMPRA (ORDC_ID, TERC_NIT, PREF_PRE, BODE_COD, ORDC_NUMERO, ORDC_FECHA, ORDC_VALIDEZ,"
    " ORDC_DIASPAGO) VALUES (201, '800100200', '0000', '01', '000201', '2026-02-01', 30, 45)",
    "INSERT INTO ORDENES_COMPRA_DETALLE (ORDC_ID, OCDE_ITEM, ARTI_COD, BODE_COD, OCDE_CANT, OCDE_UNIDAD, OCDE_FACTOR,"
    " OCDE_PRUNIT, OCDE_CODBAR) VALUES (201, 1, 'TOR', '01', 2, 'CAJA', 12, 1200, 'TOR')",
    "INSERT INTO ORDENES_COMPRA_DETALLE (ORDC_ID, OCDE_ITEM, ARTI_COD, BODE_COD, OCDE_CANT, OCDE_UNIDAD, OCDE_FACTOR,"
    " OCDE_PRUNIT, OCDE_CODBAR) VALUES (201, 2, 'CLA', '01', 40, 'UND', 1, 250, 'CLA')",
    "INSERT INTO ORDENES_COMPRA (ORDC_ID, TERC_NIT, PREF_PRE, BODE_COD, ORDC_NUMERO, ORDC_FECHA, ORDC_VALIDEZ)"
    " VALUES (202, '800100200', '0000', '01', '000202', '2026-02-03', 30)",
    "INSERT INTO ORDENES_COMPRA_DETALLE (ORDC_ID, OCDE_ITEM, ARTI_COD, BODE_COD, OCDE_CANT, OCDE_UNIDAD, OCDE_FACTOR,"
    " OCDE_PRUNIT, OCDE_CODBAR) VALUES (202, 1, 'TOR', '01', 6, 'UND', 1, 100, 'TOR')",
    "INSERT INTO REMISION_PROVEEDOR (REPR_ID, TERC_NIT, PREF_PRE, BODE_COD, REPR_NUMERO, REPR_FECHA)"
    " VALUES (301, '800100200', '0000', '01', '000301', '2026-02-05')",
    "INSERT INTO REMISION_PROVEEDOR_DET (REPR_ID, RPVD_ITEM, ARTI_COD, BODE_COD, RPVD_CANT, RPVD_UNIDAD, RPVD_FACTOR,"
    " RPVD_PRUNIT, RPVD_CODBAR) VALUES (301, 1, 'CLA', '01', 10, 'UND', 1, 240, 'CLA')",
};

class TraidaEnFactura : public VentanaFacturaDePrueba {
protected:
    // The text typed in a related-document field, then Enter to leave it.
    void en_campo(editors::FieldLineEdit* campo, const QString& texto)
    {
        campo->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
        campo->selectAll();
        teclee(texto);
        tecla(Qt::Key_Return);
    }
    QStringList filas() const
    {
        QStringList r;
        dataset::RecordSet& d = lineas();
        for (int i = 0; i < d.recordCount(); ++i)
            r << d.valueAt(i, d.fieldIndex(u"ARTI_COD")).toText() + ' ' + d.valueAt(i, d.fieldIndex(u"FCDE_CANT")).toAmount().toString()
                     + ' ' + d.valueAt(i, d.fieldIndex(u"FCDE_UNIDAD")).toText() + ' '
                     + d.valueAt(i, d.fieldIndex(u"FCDE_PRUNIT")).toAmount().toString();
        return r;
    }
    int cuente(const QString& sql, int id)
    {
        db::Transaction t(*modulo.dm.compania(), db::Transaction::Mode::ReadOnly);
        return static_cast<int>(db::queryAll(t, sql, {{QStringLiteral("ID"), id}}).at(0)[0].toInt());
    }
};

TEST_F(TraidaEnFactura, LaRemisionLlenaLasLineasYNoDejaAgregarOtras)
{
    abra(documentos);
    cabecera_tecleada();
    en_campo(ventana->Remision, QStringLiteral("0000000301"));
    EXPECT_EQ(filas(), QStringList{"CLA 10 UND 240"});
    EXPECT_EQ(ventana->Grilla->footerText(ventana->Grilla->columnOf(u"FCDE_TOTAL")), formato(suma(u"FCDE_TOTAL")));

    // Leaving the field again with the same text brings nothing twice.
    en_campo(ventana->Remision, QStringLiteral("0000000301"));
    EXPECT_EQ(lineas().recordCount(), 1);

    // A new line is refused: the note already moved the stock.
    ventana->Grilla->view()->setFocus();
    lineas().last();
    tecla(Qt::Key_Down);
    EXPECT_EQ(lineas().recordCount(), 1);
    EXPECT_TRUE(modulo.textos().last().startsWith(QStringLiteral("Los items que agregue no afectarán el inventario")));
}

TEST_F(TraidaEnFactura, ConVerificacionLaOrdenNoTraeLineasPeroLlenaLasQueSeTeclean)
{
    abra(QStringList(documentos) << configuracion("FACTURAS", "VERIFICAR CODIGOS DE LA ORDEN", "SI"));
    // The header, then the order: without it no line can be typed.
    teclee(QStringLiteral("F-7781"));
    tecla(Qt::Key_Return);
    teclee(QStringLiteral("20260210"));
    tecla(Qt::Key_Return);
    teclee(QStringLiteral("800100200"));
    tecla(Qt::Key_Return);
    en_campo(ventana->Orden, QStringLiteral("0000000201"));
    EXPECT_TRUE(lineas().isEmpty());
    EXPECT_EQ(ventana->Dias->text(), QStringLiteral("45"));

    ventana->Grilla->view()->setFocus();
    ventana->Grilla->setCurrentColumn(ventana->Grilla->columnOf(u"FCDE_CODBAR"));
    teclee(QStringLiteral("TOR"));
    tecla(Qt::Key_Return);
    dataset::RecordSet& d = lineas();
    EXPECT_EQ(d[u"ARTI_COD"].asText() + ' ' + d[u"FCDE_CANT"].asText() + ' ' + d[u"FCDE_UNIDAD"].asText() + ' ' +
                  d[u"FCDE_PRUNIT"].asText() + ' ' + d[u"FCDE_ITEM"].asText(),
              QStringLiteral("TOR 2 CAJA 1200 1"))
        << modulo.textos().join('|').toStdString();

    // An article the order does not hold is refused.
    tecla(Qt::Key_Escape);
    d.last();
    d.append();
    ventana->Grilla->setCurrentColumn(ventana->Grilla->columnOf(u"FCDE_CODBAR"));
    teclee(QStringLiteral("ARR500"));
    tecla(Qt::Key_Return);
    EXPECT_TRUE(modulo.textos().contains(QStringLiteral("El artículo indicado no fue ordenado.")))
        << modulo.textos().join('|').toStdString();
}

TEST_F(TraidaEnFactura, InterrogacionConsolidaLasOrdenesMarcadasYCerrarLimpiaLaSolicitud)
{
    abra(QStringList(documentos) << configuracion("DOCUMENTOS", "SUMAR CANTIDADES PENDIENTES AL CONSOLIDAR DOCUMENTOS", "SI"));
    cabecera_tecleada();
    // In the picker: every order marked (Ctrl+A), then F4.
    en_la_modal([](QWidget& ventana) {
        auto* picker = qobject_cast<Tfdocxproveedor*>(&ventana);
        ASSERT_NE(picker, nullptr);
        QTest::qWait(20); // its opening focus
        ASSERT_EQ(picker->CDocumentos->recordCount(), 2);
        QTest::keyClick(picker->grilla()->view(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(picker->grilla()->view(), Qt::Key_F4);
    });
    en_campo(ventana->Orden, QStringLiteral("?"));
    // 2 boxes of 12 at 1,200 and 6 units at 100: 30 units at the average cost.
    EXPECT_EQ(filas(), (QStringList{"CLA 40 UND 250", "TOR 30 UND 100"})) << modulo.textos().join('|').toStdString();
    EXPECT_EQ(cabecera()[u"FACO_ORDEN"].asText(), QStringLiteral("0000000202,0000000201,"));
    const int solicitud = static_cast<int>(cabecera()[u"FACO_CONSOLIDA"].asInt());
    ASSERT_NE(solicitud, 0);

    // Closing without saving takes the request's rows with it.
    modulo.mensajes.answerYesNo(true);
    ventana->closeWindow();
    QCoreApplication::processEvents();
    EXPECT_EQ(cuente(QStringLiteral("select count(*) from consolide_faltantes where cefa_id = :ID"), solicitud), 0);
    EXPECT_EQ(cuente(QStringLiteral("select count(*) from consolidado_faltantes where cofa_id = :ID"), solicitud), 0);
}

TEST_F(TraidaEnFactura, ConVerificacionUnaConsolidacionDejaLaOrdenEnCeroYLaCabeceraRechazaLaLinea)
{
    abra(QStringList(documentos) << configuracion("FACTURAS", "VERIFICAR CODIGOS DE LA ORDEN", "SI")
                                 << configuracion("DOCUMENTOS", "SUMAR CANTIDADES PENDIENTES AL CONSOLIDAR DOCUMENTOS", "NO"));
    teclee(QStringLiteral("F-7781"));
    tecla(Qt::Key_Return);
    teclee(QStringLiteral("20260210"));
    tecla(Qt::Key_Return);
    teclee(QStringLiteral("800100200"));
    tecla(Qt::Key_Return);
    en_la_modal([](QWidget& ventana) {
        auto* picker = qobject_cast<Tfdocxproveedor*>(&ventana);
        ASSERT_NE(picker, nullptr);
        QTest::qWait(20);
        QTest::keyClick(picker->grilla()->view(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(picker->grilla()->view(), Qt::Key_F4);
    });
    modulo.mensajes.answerYesNo(true); // every warehouse
    en_campo(ventana->Orden, QStringLiteral("?"));
    EXPECT_EQ(ventana->registros().estado.id_orden, QStringLiteral("0"));
    EXPECT_TRUE(lineas().isEmpty());
    EXPECT_TRUE(modulo.textos().contains(QStringLiteral("Debe indicar el número de la orden de compra.")))
        << modulo.textos().join('|').toStdString();
}

TEST_F(TraidaEnFactura, LoPendienteSigueALoGrabadoYLaAnulacionLoDevuelve)
{
    abra(QStringList(documentos)
         << configuracion("DOCUMENTOS", "PERMITIR LLAMAR DOCUMENTOS PREVIAMENTE USADOS EN OTRO TIPO DE DOCUMENTO", "SI"));
    cabecera_tecleada();
    modulo.mensajes.answerYesNo(true); // every warehouse of the order
    en_campo(ventana->Orden, QStringLiteral("0000000201"));
    ASSERT_EQ(filas(), (QStringList{"TOR 2 CAJA 1200", "CLA 40 UND 250"}));
    // Only 15 nails came with this invoice.
    ventana->Grilla->view()->setFocus();
    lineas().last();
    ventana->Grilla->setCurrentColumn(ventana->Grilla->columnOf(u"FCDE_CANT"));
    teclee(QStringLiteral("15"));
    tecla(Qt::Key_Return);
    tecla(Qt::Key_F2);
    ASSERT_EQ(cuente(QStringLiteral("select count(*) from facturas_compra where faco_id <> :ID"), 0), 1)
        << modulo.textos().join('|').toStdString();
    const int primera = cuente(QStringLiteral("select max(faco_id) from facturas_compra where faco_id <> :ID"), 0);
    EXPECT_EQ(impresiones.abiertas, 1);

    // The next invoice brings only what is left of the order.
    teclas = 0;
    cabecera_tecleada();
    modulo.mensajes.answerYesNo(true);
    en_campo(ventana->Orden, QStringLiteral("0000000201"));
    EXPECT_EQ(filas(), QStringList{"CLA 25 UND 250"}) << modulo.textos().join('|').toStdString();

    // Annulling the first invoice gives its quantities back to the order.
    instalacion.ejecute(QStringLiteral("compania"), QStringLiteral("update facturas_compra set faco_anulado = 'S' where faco_id = :ID"),
                        {{"ID", primera}});
    EXPECT_EQ(cuente(QStringLiteral("select count(*) from doccompra_x_proveedor('800100200', 23, 21, current_date)"
                                    " where id = :ID"),
                     201),
              1);
    EXPECT_EQ(cuente(QStringLiteral("select cast(sum(ocde_facturado) as integer) from ordenes_compra_detalle where ordc_id = :ID"),
                     201),
              0);
}

} // namespace
