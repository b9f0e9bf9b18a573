// F2 and F4 of the purchase invoice window on the demo installation: the
// invoice typed from the keyboard, stored, and read back from the database,
// and what survives each refusal and failure of the save.
#include "purchasing/invoice/Tffactcomp.h"
#include "purchasing/invoice/testing/VentanaFacturaDePrueba.h"

#include "app/testing/InstalacionDePrueba.h"
#include "app/testing/ModuloDePrueba.h"
#include "core/Tfdm.h"
#include "masters/replication/Replicacion.h"
#include "platform/dataset/Aggregate.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/editors/FieldLineEdit.h"
#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/window/MainStatusBar.h"
#include "purchasing/cash/EgresoCompra.h"
#include "purchasing/cash/Tfegresocomp.h"
#include "purchasing/invoice/RegistrosFactura.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

Amount a(const char* texto) { return *Amount::fromString(QString::fromLatin1(texto)); }

class GrabarFactura : public ::testing::Test {
protected:
    void SetUp() override
    {
        instalacion.ejecute(QStringLiteral("compania"), {
            "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('800100200', 'FERRETERIA UNO', 'S')",
            "INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_RTFTEBASE, PROV_RETEFTE, PROV_RTEIVA, PROV_RTEICA,"
            " PROV_DIASPAGO, PROV_CTAPAGAR) VALUES ('800100200', '01', 0, 0, 0, 0, 30, '220505')",
            "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ESAR_COD, GRUP_COD)"
            " VALUES ('TOR', 'TORNILLO', 'UND', 19, 'A', '01')",
            "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ESAR_COD, GRUP_COD)"
            " VALUES ('CLA', 'CLAVO', 'UND', 19, 'A', '01')",
            "INSERT INTO CONTABIL_ARTICULO (ARTI_COD, COAR_CTAINV, COAR_CTAIVAC, COAR_CTACONS, COAR_CTARTFTE)"
            " SELECT ARTI_COD, '14350101', '240810', '14350101', '236540' FROM ARTICULO WHERE ARTI_COD IN ('TOR', 'CLA')",
            "INSERT INTO PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COSTO, PVAR_FECHA)"
            " VALUES ('800100200', 'TOR', 100, '2020-01-01')",
            "INSERT INTO PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COSTO, PVAR_FECHA)"
            " VALUES ('800100200', 'CLA', 250, '2020-01-01')",
            "UPDATE OR INSERT INTO CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)"
            " VALUES ('COMPRAS', 'FACTURAS', 'VERIFICAR CODIGOS DE LA ORDEN', 'NO')"
            " MATCHING (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)",
            "UPDATE OR INSERT INTO CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)"
            " VALUES ('COMPRAS', 'DOCUMENTOS', 'PERMITIR CAMBIAR BODEGA POR ITEM', 'NO')"
            " MATCHING (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)",
        });
    }

    // Signs in and opens the invoice window; `antes` runs on the company first.
    void abra(const QStringList& antes = {})
    {
        if (!antes.isEmpty())
            instalacion.ejecute(QStringLiteral("compania"), antes);
        ASSERT_TRUE(modulo.ingrese({"ENTRADA", "ADMIN", "001", instalacion.claveCifrada()}))
            << modulo.textos().join('\n').toStdString();
        modulo.principal->resize(1280, 800);
        modulo.principal->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(modulo.principal.get()));
        ventana = new Tffactcomp(modulo.contexto);
        ventana->showInMdi(*modulo.principal->areaMdi());
        QCoreApplication::processEvents();
    }

    void teclee(const QString& texto)
    {
        for (const QChar c : texto) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QCoreApplication::processEvents();
        }
    }
    void tecla(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, mod);
        QCoreApplication::processEvents();
    }
    QString foco() const
    {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    // Supplier invoice number, date and supplier, then Enter into the lines.
    void cabecera_tecleada()
    {
        ASSERT_EQ(foco(), QStringLiteral("NumProv"));
        teclee(QStringLiteral("F-7781"));
        tecla(Qt::Key_Return);
        teclee(QStringLiteral("20260210"));
        tecla(Qt::Key_Return);
        teclee(QStringLiteral("800100200"));
        tecla(Qt::Key_Return);
        for (int i = 0; i < 30 && !ventana->Grilla->isAncestorOf(QApplication::focusWidget()); ++i)
            tecla(Qt::Key_Return);
        ASSERT_TRUE(ventana->Grilla->view()->hasFocus()) << foco().toStdString();
    }
    void linea_tecleada(const QString& codigo, const QString& cantidad)
    {
        teclee(codigo);
        tecla(Qt::Key_Return);
        teclee(cantidad);
        tecla(Qt::Key_Down);
    }
    // TOR 3 at 100 and CLA 10 at 250, both at 19 %: 2,800 + 532 = 3,332.
    void factura_tecleada()
    {
        cabecera_tecleada();
        ASSERT_FALSE(HasFatalFailure());
        linea_tecleada(QStringLiteral("TOR"), QStringLiteral("3"));
        linea_tecleada(QStringLiteral("CLA"), QStringLiteral("10"));
        ASSERT_EQ(lineas().recordCount(), 3) << modulo.textos().join('|').toStdString();
    }

    // F4 with `enElEgreso` run inside the voucher window, which it must close.
    void egreso(const std::function<void(Tfegresocomp&)>& enElEgreso)
    {
        bool abierto = false;
        QTimer::singleShot(0, ventana, [&] {
            auto* e = qobject_cast<Tfegresocomp*>(QApplication::activeModalWidget());
            if (!e)
                return;
            abierto = true;
            QApplication::setActiveWindow(e);
            QCoreApplication::processEvents();
            enElEgreso(*e);
        });
        tecla(Qt::Key_F4);
        ASSERT_TRUE(abierto) << "the voucher window opens";
    }
    void en(QWidget* w, Qt::Key k)
    {
        QTest::keyClick(w, k);
        QCoreApplication::processEvents();
    }

    dataset::RecordSet& lineas() const { return ventana->registros().CDetalle; }
    dataset::RecordSet& cabecera() const { return ventana->registros().CFactura; }

    std::vector<db::Row> consulte(const QString& sql, const db::Bindings& valores = {})
    {
        db::Transaction t(*modulo.dm.compania(), db::Transaction::Mode::ReadOnly);
        return db::queryAll(t, sql, valores);
    }
    std::int64_t cuente(const QString& sql, const db::Bindings& valores = {})
    {
        return consulte(sql, valores).front()[0].toInt();
    }
    void ejecute(const QString& sql, const db::Bindings& valores = {})
    {
        db::Transaction t(*modulo.dm.compania());
        db::execute(t, sql, valores);
        t.commit();
    }
    QString actual_del_prefijo(const char* prefijo = "0000", int tipo = 21)
    {
        return consulte("select pref_actual from prefijos where tido_cod = :T and pref_pre = :P",
                        {{"T", tipo}, {"P", prefijo}})
            .front()[0]
            .toText();
    }
    std::int64_t generador() { return cuente("select gen_id(gen_faco_id, 0) from rdb$database"); }
    std::int64_t facturas() { return cuente("select count(*) from facturas_compra"); }

    InstalacionDePrueba instalacion;
    ModuloDePrueba modulo;
    factura_prueba::ImpresionesCerradas impresiones;
    QPointer<Tffactcomp> ventana;
};

TEST_F(GrabarFactura, DelTecladoALaBaseConSuInventarioSuComprobanteYSuEgreso)
{
    abra();
    ASSERT_FALSE(HasFatalFailure());
    const QString numero = actual_del_prefijo();
    factura_tecleada();
    ASSERT_FALSE(HasFatalFailure());
    const Amount neto = ventana->registros().calculo.neto_a_pagar();
    ASSERT_EQ(neto, a("3332"));

    egreso([&](Tfegresocomp& e) {
        EgresoCompra& v = ventana->egreso();
        EXPECT_EQ(e.Factura->text(), QStringLiteral("0000-") + numero);
        EXPECT_EQ(v.CEgrecaja.recordCount(), 1);
        EXPECT_EQ(v.CEgrecaja[u"EGCA_MONTO"].asAmount(), neto) << "one payment of the whole net payable";
        EXPECT_EQ(v.CEgreso[u"EGRE_CONC"].asText(), QStringLiteral("Ab. Factura 0000") + numero);
        en(&e, Qt::Key_F2);
    });
    EXPECT_TRUE(ventana->egreso().preparado());

    tecla(Qt::Key_F2);
    ASSERT_TRUE(ventana);
    const auto guardadas = consulte("select faco_id, faco_numero, faco_total, terc_nit, faco_numprov, faco_fecha"
                                    " from facturas_compra");
    ASSERT_EQ(guardadas.size(), 1u) << modulo.textos().join('|').toStdString();
    const db::Row& f = guardadas.front();
    const int id = static_cast<int>(f[0].toInt());
    EXPECT_GT(id, 0);
    EXPECT_EQ(f[1].toText(), numero);
    EXPECT_EQ(f[2].toAmount(), a("3332"));
    EXPECT_EQ(f[3].toText(), QStringLiteral("800100200"));
    EXPECT_EQ(f[4].toText(), QStringLiteral("F-7781"));
    EXPECT_EQ(f[5].toDate(), QDate(2026, 2, 10));

    const auto detalle = consulte("select arti_cod, fcde_cant, fcde_prunit, fcde_ivamonto, fcde_total"
                                  " from facturas_compras_detalle where faco_id = :ID order by fcde_item",
                                  {{"ID", id}});
    ASSERT_EQ(detalle.size(), 2u);
    const struct {
        const char* articulo;
        Amount cantidad, costo, iva, total;
    } esperadas[] = {{"TOR", a("3"), a("100"), a("57"), a("357")}, {"CLA", a("10"), a("250"), a("475"), a("2975")}};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(detalle[i][0].toText(), QString::fromLatin1(esperadas[i].articulo));
        EXPECT_EQ(detalle[i][1].toAmount(), esperadas[i].cantidad);
        EXPECT_EQ(detalle[i][2].toAmount(), esperadas[i].costo);
        EXPECT_EQ(detalle[i][3].toAmount(), esperadas[i].iva);
        EXPECT_EQ(detalle[i][4].toAmount(), esperadas[i].total);
    }
    const auto libro = consulte("select arti_cod, moar_cantent, moar_costo from movimiento_articulo"
                                " where tido_cod = 21 and moar_iddoc = :ID order by moar_item", {{"ID", id}});
    ASSERT_EQ(libro.size(), 2u) << "the stock and cost ledger moved";
    EXPECT_EQ(libro[0][1].toAmount(), a("3"));
    EXPECT_EQ(libro[0][2].toAmount(), a("100"));
    EXPECT_EQ(libro[1][1].toAmount(), a("10"));

    EXPECT_GT(actual_del_prefijo().toInt(), numero.toInt()) << "PREF_ACTUAL advanced";
    EXPECT_EQ(cuente("select count(*) from auditoria where tido_cod = 21 and audi_iddoc = :ID and audi_oper = 'I'",
                     {{"ID", id}}), 1);
    const auto comprobante = consulte("select e.enco_consec, sum(d.code_debito), sum(d.code_credito)"
                                      " from comprobante_encabezado e join comprobante_detalle d on d.enco_consec = e.enco_consec"
                                      " where e.enco_tiporef = 21 and e.enco_idref = :ID group by e.enco_consec", {{"ID", id}});
    ASSERT_EQ(comprobante.size(), 1u) << "one accounting voucher linked to the invoice";
    EXPECT_EQ(comprobante[0][1].toAmount(), comprobante[0][2].toAmount()) << "balanced";
    EXPECT_GE(comprobante[0][1].toAmount(), a("3332"));

    const auto pago = consulte("select e.egre_id, e.egre_monto, e.egre_conc, d.egde_iddoc, d.egde_numero, d.egde_abono"
                               " from egresos e join egresos_detalle d on d.egre_id = e.egre_id");
    ASSERT_EQ(pago.size(), 1u);
    EXPECT_GT(pago[0][0].toInt(), 0);
    EXPECT_EQ(pago[0][1].toAmount(), a("3332"));
    EXPECT_EQ(pago[0][2].toText(), QStringLiteral("Ab. factura 0000") + numero);
    EXPECT_EQ(pago[0][3].toInt(), id);
    EXPECT_EQ(pago[0][4].toText(), numero);
    EXPECT_EQ(pago[0][5].toAmount(), a("3332"));
    EXPECT_EQ(cuente("select sum(egca_monto) from egresos_caja where egre_id = :ID", {{"ID", pago[0][0].toInt()}}), 3332);

    // The next invoice, on the same prefix with its current number.
    EXPECT_EQ(cabecera()[u"FACO_ID"].asInt(), 0);
    EXPECT_EQ(cabecera()[u"PREF_PRE"].asText(), QStringLiteral("0000"));
    EXPECT_EQ(cabecera()[u"FACO_NUMERO"].asText(), actual_del_prefijo());
    EXPECT_TRUE(lineas().isEmpty());
    EXPECT_FALSE(ventana->egreso().preparado());
    EXPECT_EQ(impresiones.abiertas, 1); // the print window was offered once
    EXPECT_FALSE(modulo.dmcmp.factura_a_imprimir.has()); // and took its invoice
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('|').toStdString();
}

TEST_F(GrabarFactura, SoloConUnaLineaVaciaLaCancelaYPideLosArticulos)
{
    abra();
    ASSERT_FALSE(HasFatalFailure());
    cabecera_tecleada();
    ASSERT_FALSE(HasFatalFailure());
    const std::int64_t antes = generador();
    tecla(Qt::Key_F2);
    EXPECT_EQ(modulo.textos(), QStringList{QStringLiteral("Debe indicar los artículos comprados.")});
    EXPECT_TRUE(lineas().isEmpty()) << "the empty line was cancelled";
    EXPECT_EQ(facturas(), 0);
    EXPECT_EQ(generador(), antes) << "no identifier asked for";
}

TEST_F(GrabarFactura, ConDosInterfacesCancelarLaEleccionDejaLaFacturaSinGrabar)
{
    abra({"INSERT INTO INTERFAZ_COMPRAS (INCO_ID, TIDO_COD, PREF_PRE, INCO_NOMBRE, TICO_COD, PRCO_PRE, INCO_CONFIRMAR,"
          " INCO_INVEN, INCO_IVA, INCO_CXP, INCO_CONSUMO, INCO_RTFTE, INCO_RTIVA, INCO_RTICA, INCO_CENTRO)"
          " SELECT 900, TIDO_COD, PREF_PRE, 'OTRA INTERFAZ', TICO_COD, PRCO_PRE, INCO_CONFIRMAR, INCO_INVEN, INCO_IVA,"
          " INCO_CXP, INCO_CONSUMO, INCO_RTFTE, INCO_RTIVA, INCO_RTICA, INCO_CENTRO FROM INTERFAZ_COMPRAS"
          " WHERE TIDO_COD = 21 AND PREF_PRE = '0000'"});
    ASSERT_FALSE(HasFatalFailure());
    factura_tecleada();
    ASSERT_FALSE(HasFatalFailure());
    // The interfaces' choice window, left with Esc.
    factura_prueba::en_la_modal([](QWidget& eleccion) {
        QTest::qWait(20);
        QTest::keyClick(eleccion.focusWidget() ? eleccion.focusWidget() : &eleccion, Qt::Key_Escape);
    });
    tecla(Qt::Key_F2);
    EXPECT_TRUE(modulo.mensajes.shown().isEmpty());
    EXPECT_EQ(facturas(), 0);
    EXPECT_EQ(cabecera()[u"FACO_ID"].asInt(), 0);
    EXPECT_EQ(lineas().recordCount(), 2) << "the invoice stays in the window";

    // Then the second one, chosen with Enter.
    factura_prueba::en_la_modal([](QWidget& eleccion) {
        QTest::qWait(20);
        QWidget* foco = eleccion.focusWidget() ? eleccion.focusWidget() : &eleccion;
        QTest::keyClick(foco, Qt::Key_Down);
        QTest::keyClick(foco, Qt::Key_Return);
    });
    tecla(Qt::Key_F2);
    EXPECT_EQ(facturas(), 1);
    EXPECT_EQ(cuente("select count(*) from comprobante_encabezado where enco_tiporef = 21"), 1);
}

TEST_F(GrabarFactura, UnErrorDelServidorAlAplicarDejaLaFacturaYLaSegundaGrabacionNoPideOtroIdentificador)
{
    abra();
    ASSERT_FALSE(HasFatalFailure());
    factura_tecleada();
    ASSERT_FALSE(HasFatalFailure());
    // Another workstation stores an invoice with the number this one proposed.
    const QString numero = cabecera()[u"FACO_NUMERO"].asText();
    ejecute("insert into facturas_compra (faco_id, tido_cod, bode_cod, terc_nit, pref_pre, faco_numero, faco_fecha,"
            " faco_vence, faco_usuario) select 9999, 21, bode_cod, '800100200', '0000', :N, current_date, current_date,"
            " 'ADMIN' from bodega rows 1", {{"N", numero}});
    tecla(Qt::Key_F2);
    EXPECT_EQ(modulo.textos().size(), 1) << "the server's error, told once";
    const std::int64_t id = cabecera()[u"FACO_ID"].asInt();
    EXPECT_GT(id, 0);
    const std::int64_t despues = generador();
    EXPECT_EQ(cuente("select count(*) from facturas_compra where faco_id = :ID", {{"ID", id}}), 0);
    EXPECT_EQ(lineas().recordCount(), 2);
    EXPECT_TRUE(cabecera().hasChanges()) << "still pending in the window";

    // Corrected (the other invoice annulled and removed), saved again.
    ejecute("delete from facturas_compra where faco_id = 9999");
    tecla(Qt::Key_F2);
    EXPECT_EQ(generador(), despues) << "no second identifier";
    EXPECT_EQ(cuente("select count(*) from facturas_compra where faco_id = :ID", {{"ID", id}}), 1);
    EXPECT_EQ(cuente("select count(*) from facturas_compras_detalle where faco_id = :ID", {{"ID", id}}), 2);
    EXPECT_EQ(cabecera()[u"FACO_ID"].asInt(), 0) << "a new invoice";
}

TEST_F(GrabarFactura, SinInterfazNoGrabaNiPideIdentificador)
{
    abra();
    ASSERT_FALSE(HasFatalFailure());
    factura_tecleada();
    ASSERT_FALSE(HasFatalFailure());
    ejecute("delete from interfaz_compras where tido_cod = 21 and pref_pre = '0000'");
    const std::int64_t antes = generador();
    tecla(Qt::Key_F2);
    EXPECT_EQ(modulo.textos(), QStringList{QStringLiteral(
                                   "No se han definido interfaces para el documento. No podrá grabar hasta no definirla.")});
    EXPECT_EQ(facturas(), 0);
    EXPECT_EQ(generador(), antes);
    EXPECT_EQ(cabecera()[u"FACO_ID"].asInt(), 0);
    EXPECT_EQ(lineas().recordCount(), 2);
}

TEST_F(GrabarFactura, UnaCabeceraRechazadaGuardaSuIdentificadorParaLaSiguienteGrabacion)
{
    abra({"UPDATE OR INSERT INTO CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)"
          " VALUES ('COMPRAS', 'FACTURAS', 'NUMERO DE FACTURA DEL PROVEEDOR OBLIGATORIO', 'SI')"
          " MATCHING (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"});
    ASSERT_FALSE(HasFatalFailure());
    factura_tecleada();
    ASSERT_FALSE(HasFatalFailure());
    cabecera().edit();
    cabecera()[u"FACO_NUMPROV"].setText(QString());
    tecla(Qt::Key_F2);
    EXPECT_EQ(modulo.textos(), QStringList{QStringLiteral("Debe indicar el número del documento del proveedor.")});
    const std::int64_t id = cabecera()[u"FACO_ID"].asInt();
    EXPECT_GT(id, 0) << "the identifier obtained is kept";
    EXPECT_NE(cabecera().state(), dataset::State::Browse) << "left in edit";
    EXPECT_EQ(facturas(), 0);
    const std::int64_t despues = generador();

    cabecera()[u"FACO_NUMPROV"].setText(QStringLiteral("F-7781"));
    tecla(Qt::Key_F2);
    EXPECT_EQ(generador(), despues);
    EXPECT_EQ(cuente("select count(*) from facturas_compra where faco_id = :ID", {{"ID", id}}), 1);
}

TEST_F(GrabarFactura, ConRevisionElComprobantePasaPorLaRevisionYSeCompletaIgual)
{
    abra({"UPDATE INTERFAZ_COMPRAS SET INCO_CONFIRMAR = 'S' WHERE TIDO_COD = 21"});
    ASSERT_FALSE(HasFatalFailure());
    factura_tecleada();
    ASSERT_FALSE(HasFatalFailure());
    // The review window opens on the pending voucher, and leaving it
    // untouched still completes the voucher.
    QString revision;
    factura_prueba::en_la_modal([&](QWidget& abierta) {
        revision = abierta.objectName() + QLatin1Char('/') + abierta.windowTitle();
        if (auto* ventana_revision = qobject_cast<widgets::ChildWindow*>(&abierta))
            ventana_revision->done(widgets::ModalResult::Cancel);
    });
    tecla(Qt::Key_F2);
    ASSERT_EQ(facturas(), 1);
    const std::int64_t id = consulte("select faco_id from facturas_compra").front()[0].toInt();
    EXPECT_TRUE(revision.endsWith(QStringLiteral("/Contabilización"))) << revision.toStdString();
    EXPECT_EQ(cuente("select count(*) from comprobante_encabezado where enco_tiporef = 21 and enco_idref = :ID",
                     {{"ID", id}}), 1);
}

TEST_F(GrabarFactura, EnModoFomentoLaFacturaGuardadaLlevaElFomentoEnElValorExtra)
{
    abra({"UPDATE OR INSERT INTO CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)"
          " VALUES ('COMPRAS', 'FACTURAS', 'USAR IMPOCONSUMO COMO PORCENTAJE DE FOMENTO', 'SI')"
          " MATCHING (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)",
          "UPDATE ARTICULO SET ARTI_CONSUMO = 2 WHERE ARTI_COD IN ('TOR', 'CLA')"});
    ASSERT_FALSE(HasFatalFailure());
    factura_tecleada();
    ASSERT_FALSE(HasFatalFailure());
    tecla(Qt::Key_F2);
    const auto f = consulte("select f.faco_extra, (select sum(d.fcde_consumo) from facturas_compras_detalle d"
                            " where d.faco_id = f.faco_id) from facturas_compra f");
    ASSERT_EQ(f.size(), 1u) << modulo.textos().join('|').toStdString();
    EXPECT_FALSE(f[0][1].toAmount().isZero()) << "the lines carry a levy";
    EXPECT_EQ(f[0][0].toAmount(), Amount() - f[0][1].toAmount());
}

TEST_F(GrabarFactura, ConUnaCompaniaInalcanzableLaOtraRecibeLosPreciosDeCadaArticulo)
{
    db::testdb::ScratchFolder grupo;
    const QString servidor = grupo.path(QStringLiteral("servidor"));
    const QString ruta = replicacion::ruta_compania(servidor, QStringLiteral("003"));
    QDir().mkpath(QFileInfo(ruta).path());
    db::testdb::copyOfTemplate(QStringLiteral("company"), ruta);
    {
        db::Database otra = db::Database::attach(db::testdb::embeddedParams(ruta));
        db::Transaction t(otra);
        for (const char* s : {"INSERT INTO LISTA_PRECIOS (LIPR_COD, LIPR_NOM) VALUES (1, 'PUBLICO')",
                              "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ESAR_COD) VALUES ('TOR', 'T', 'UND', 19, 'A')",
                              "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ESAR_COD) VALUES ('CLA', 'C', 'UND', 19, 'A')",
                              "INSERT INTO PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_AUTO) VALUES (1, 'TOR', 1, 'N')",
                              "INSERT INTO PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_AUTO) VALUES (1, 'CLA', 1, 'N')"})
            db::execute(t, QString::fromLatin1(s));
        t.commit();
    }
    abra({"UPDATE OR INSERT INTO LISTA_PRECIOS (LIPR_COD, LIPR_NOM) VALUES (1, 'PUBLICO') MATCHING (LIPR_COD)",
          "UPDATE OR INSERT INTO PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_MARGEN, PRAR_AUTO)"
          " VALUES (1, 'TOR', 180.5, 20, 'S') MATCHING (LIPR_COD, ARTI_COD)",
          "UPDATE OR INSERT INTO PRECIOS_ARTICULO (LIPR_COD, ARTI_COD, PRAR_FIJO, PRAR_AUTO)"
          " VALUES (1, 'CLA', 420, 'N') MATCHING (LIPR_COD, ARTI_COD)",
          "INSERT INTO REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR) VALUES ('002', 'ALMACEN CENTRO', '/no/existe')",
          "INSERT INTO REPLICA_COMPANIA (RPCO_COD, RPCP_NOMBRE, RPCO_SERVIDOR) VALUES ('003', 'ALMACEN SUR', '" + servidor + "')",
          "UPDATE OR INSERT INTO CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)"
          " VALUES ('INVENTARIO', 'ARTICULOS', 'REPLICAR CAMBIOS EN ARTICULOS', 'SI')"
          " MATCHING (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)",
          "UPDATE OR INSERT INTO CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)"
          " VALUES ('INVENTARIO', 'ARTICULOS', 'NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS', 'SYSDBA')"
          " MATCHING (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"});
    ASSERT_FALSE(HasFatalFailure());
    factura_tecleada();
    ASSERT_FALSE(HasFatalFailure());
    linea_tecleada(QStringLiteral("TOR"), QStringLiteral("1"));
    tecla(Qt::Key_F2);

    EXPECT_EQ(modulo.textos(), QStringList{QStringLiteral("No se pudo entablar la conexión con ALMACEN CENTRO")});
    EXPECT_EQ(facturas(), 1);
    const auto pendientes = consulte("select arti_cod, rpae_cia, rpae_tipo, rpae_servidor from replica_articulo_estado"
                                     " order by rpae_id");
    ASSERT_EQ(pendientes.size(), 2u) << "one row for every distinct article";
    EXPECT_EQ(pendientes[0][0].toText(), QStringLiteral("TOR"));
    EXPECT_EQ(pendientes[1][0].toText(), QStringLiteral("CLA"));
    for (const db::Row& p : pendientes) {
        EXPECT_EQ(p[1].toText(), QStringLiteral("002"));
        EXPECT_EQ(p[2].toText(), QStringLiteral("P"));
        EXPECT_EQ(p[3].toText(), QStringLiteral("/no/existe"));
    }
    db::Database otra = db::Database::attach(db::testdb::embeddedParams(ruta));
    db::Transaction t(otra, db::Transaction::Mode::ReadOnly);
    const auto precios = db::queryAll(t, "select arti_cod, prar_fijo, prar_margen, prar_auto from precios_articulo order by arti_cod");
    ASSERT_EQ(precios.size(), 2u);
    EXPECT_EQ(precios[0][1].toAmount(), a("420"));
    EXPECT_EQ(precios[1][1].toAmount(), a("180.5"));
    EXPECT_EQ(precios[1][2].toAmount(), a("20"));
    EXPECT_EQ(precios[1][3].toText(), QStringLiteral("S"));
    EXPECT_FALSE(ventana->Replicando->isVisible()) << "the panel is hidden after the last company";
}

TEST_F(GrabarFactura, ConElNumeroIgualElEgresoLlevaElNumeroGuardadoDeLaFactura)
{
    abra({"UPDATE OR INSERT INTO CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)"
          " VALUES ('COMPRAS', 'FACTURAS', 'NUMERO DE EGRESO IGUAL AL DE FACTURA PARA COMPRAS DE CONTADO', 'SI')"
          " MATCHING (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)",
          "UPDATE PREFIJOS SET PREF_ACTUAL = '000040' WHERE TIDO_COD = 62"});
    ASSERT_FALSE(HasFatalFailure());
    factura_tecleada();
    ASSERT_FALSE(HasFatalFailure());
    const QString numero = cabecera()[u"FACO_NUMERO"].asText();
    egreso([&](Tfegresocomp& e) {
        EXPECT_EQ(ventana->egreso().CEgreso[u"EGRE_NUMERO"].asText(), numero) << "the invoice's number proposed";
        en(&e, Qt::Key_F2);
    });
    tecla(Qt::Key_F2);
    const auto pago = consulte("select egre_numero, egre_conc from egresos");
    ASSERT_EQ(pago.size(), 1u) << modulo.textos().join('|').toStdString();
    EXPECT_EQ(pago[0][0].toText(), numero);
    EXPECT_EQ(pago[0][1].toText(), QStringLiteral("Ab. factura 0000") + numero);
}

TEST_F(GrabarFactura, F4SinLineasNoHaceNada)
{
    abra();
    ASSERT_FALSE(HasFatalFailure());
    cabecera_tecleada();
    ASSERT_FALSE(HasFatalFailure());
    bool abierto = false;
    QTimer::singleShot(0, ventana, [&] {
        if (auto* e = qobject_cast<Tfegresocomp*>(QApplication::activeModalWidget())) {
            abierto = true;
            e->done(widgets::ModalResult::Cancel);
        }
    });
    tecla(Qt::Key_F4);
    QCoreApplication::processEvents();
    EXPECT_FALSE(abierto);
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('|').toStdString();
    EXPECT_FALSE(ventana->egreso().preparado());
}

TEST_F(GrabarFactura, LasFormasDePagoProponenElRestoYUnaEnCeroSeDescarta)
{
    abra();
    ASSERT_FALSE(HasFatalFailure());
    factura_tecleada();
    ASSERT_FALSE(HasFatalFailure());
    egreso([&](Tfegresocomp& e) {
        EgresoCompra& v = ventana->egreso();
        dataset::RecordSet& pagos = v.CEgrecaja;
        // The clerk pays 1,000 of it in the first form and moves on.
        e.Pagos->view()->setFocus();
        e.Pagos->setCurrentColumn(e.Pagos->columnOf(u"EGCA_MONTO"));
        EXPECT_EQ(e.Pagos->currentField(), QStringLiteral("EGCA_MONTO"));
        // Keys to what has the focus in the voucher window.
        const auto destino = [&] {
            QWidget* w = QApplication::focusWidget();
            return w && e.isAncestorOf(w) ? w : e.Pagos->view();
        };
        for (const char c : std::string("1000")) {
            QTest::keyClicks(destino(), QString(QChar::fromLatin1(c)));
            QCoreApplication::processEvents();
        }
        en(destino(), Qt::Key_Down);
        EXPECT_EQ(pagos.recordCount(), 2) << modulo.textos().join('|').toStdString();
        EXPECT_EQ(pagos.valueAt(0, pagos.fieldIndex(u"EGCA_MONTO")).toAmount(), a("1000"));
        EXPECT_EQ(pagos[u"EGCA_MONTO"].asAmount(), a("2332")) << "the remainder proposed";
        en(&e, Qt::Key_F2);
    });
    EXPECT_TRUE(ventana->egreso().preparado()) << modulo.textos().join('|').toStdString();
    tecla(Qt::Key_F2);
    EXPECT_EQ(cuente("select count(*) from egresos_caja"), 2);
    EXPECT_EQ(cuente("select sum(egca_monto) from egresos_caja"), 3332);
}

TEST_F(GrabarFactura, EnLaGrillaDePagosSeTecleaUnMontoYAbajoProponeElResto)
{
    abra();
    ASSERT_FALSE(HasFatalFailure());
    factura_tecleada();
    ASSERT_FALSE(HasFatalFailure());
    egreso([&](Tfegresocomp& e) {
        dataset::RecordSet& pagos = ventana->egreso().CEgrecaja;
        e.Pagos->view()->setFocus();
        QCoreApplication::processEvents();
        e.Pagos->setCurrentColumn(e.Pagos->columnOf(u"EGCA_MONTO"));
        // Keys to what has the focus in the voucher window.
        const auto destino = [&] {
            QWidget* w = QApplication::focusWidget();
            return w && e.isAncestorOf(w) ? w : e.Pagos->view();
        };
        for (const char c : std::string("1000")) {
            QTest::keyClicks(destino(), QString(QChar::fromLatin1(c)));
            QCoreApplication::processEvents();
        }
        en(destino(), Qt::Key_Down);
        EXPECT_EQ(pagos.recordCount(), 2) << modulo.textos().join('|').toStdString();
        EXPECT_EQ(pagos.valueAt(0, pagos.fieldIndex(u"EGCA_MONTO")).toAmount(), a("1000"));
        EXPECT_EQ(pagos[u"EGCA_MONTO"].asAmount(), a("2332")) << "the remainder proposed";
        en(&e, Qt::Key_F2);
    });
    EXPECT_TRUE(ventana->egreso().preparado()) << modulo.textos().join('|').toStdString();
    tecla(Qt::Key_F2);
    EXPECT_EQ(cuente("select count(*) from egresos_caja"), 2);
    EXPECT_EQ(cuente("select sum(egca_monto) from egresos_caja"), 3332);
}

struct NegativaEgreso {
    const char* nombre;
    std::vector<const char*> antes;
    bool borra_el_pago; // the clerk deletes the proposed payment
    const char* mensaje;
    bool se_abre;
};

class NegativasDelEgreso : public GrabarFactura, public ::testing::WithParamInterface<NegativaEgreso> {};

TEST_P(NegativasDelEgreso, DejanLaFacturaIntactaYElEgresoSinPreparar)
{
    const NegativaEgreso& c = GetParam();
    QStringList antes;
    for (const char* s : c.antes)
        antes << QString::fromLatin1(s);
    abra(antes);
    ASSERT_FALSE(HasFatalFailure());
    factura_tecleada();
    ASSERT_FALSE(HasFatalFailure());
    if (c.se_abre) {
        egreso([&](Tfegresocomp& e) {
            if (c.borra_el_pago) {
                ventana->egreso().CEgrecaja.first();
                ventana->egreso().CEgrecaja.remove();
            }
            en(&e, Qt::Key_F2);
        });
    } else {
        tecla(Qt::Key_F4);
    }
    EXPECT_EQ(modulo.textos(), QStringList{QString::fromUtf8(c.mensaje)});
    EXPECT_FALSE(ventana->egreso().preparado());
    EXPECT_EQ(lineas().recordCount(), 2) << "the invoice untouched";
    tecla(Qt::Key_F2);
    EXPECT_EQ(facturas(), 1);
    EXPECT_EQ(cuente("select count(*) from egresos"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Egreso, NegativasDelEgreso,
    ::testing::Values(
        NegativaEgreso{"SinInterfazDeCaja", {"DELETE FROM INTERFAZ_CAJA"}, false,
                       "No se ha definido interfaz para egresos. No se puede grabar el egreso.", true},
        NegativaEgreso{"SinFormasDePago", {}, true, "Debe indicar la forma de pago del egreso de caja.", true},
        NegativaEgreso{"SinPrefijoDeEgresos", {"DELETE FROM INTERFAZ_CAJA", "DELETE FROM PREFIJOS WHERE TIDO_COD = 62"},
                       false, "Debe crear antes el prefijo de egresos.", false}),
    [](const ::testing::TestParamInfo<NegativaEgreso>& i) { return std::string(i.param.nombre); });

TEST_F(GrabarFactura, UnEgresoQueNoSeGraboSeDescartaAlEmpezarLaSiguienteFactura)
{
    abra();
    ASSERT_FALSE(HasFatalFailure());
    factura_tecleada();
    ASSERT_FALSE(HasFatalFailure());
    egreso([&](Tfegresocomp& e) { en(&e, Qt::Key_F2); });
    ASSERT_TRUE(ventana->egreso().preparado());
    // The voucher's number is taken meanwhile: its apply is refused.
    const QString numero = ventana->egreso().CEgreso[u"EGRE_NUMERO"].asText();
    ejecute("insert into egresos (egre_id, pref_pre, egre_numero, egre_fecha) values (7777, '0000', :N, current_date)",
            {{"N", numero}});
    tecla(Qt::Key_F2);
    EXPECT_EQ(facturas(), 1) << "the invoice is stored";
    const QStringList textos = modulo.textos();
    ASSERT_EQ(textos.size(), 2) << textos.join('|').toStdString();
    EXPECT_EQ(textos.back(), QStringLiteral("El egreso de la factura anterior no se grabó y fue descartado."));
    EXPECT_EQ(cuente("select count(*) from egresos"), 1) << "only the other voucher";
    EXPECT_FALSE(ventana->egreso().preparado());
    EXPECT_TRUE(ventana->egreso().CEgreso.isEmpty());
}

} // namespace
