// The documents-by-supplier picker and the pending lines of one document,
// opened modally as the entry windows open them, on the demo company with
// orders of its own, driven with the keys.
#include "purchasing/consolidation/Tfdocxproveedor.h"
#include "purchasing/consolidation/Tffaltadoc.h"

#include "app/testing/BusquedaDePrueba.h"
#include "core/windows/AbridorVentanas.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/grid/DataGrid.h"
#include "purchasing/Tfdmcmp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class DocumentosPorProveedor : public BusquedaDePrueba<Tfdocxproveedor> {
protected:
    void SetUp() override
    {
        // Three orders of the supplier with lines pending, one of another
        // supplier, one annulled.
        const char* ordenes[][4] = {{"101", "000011", "2026-03-01", "800987654"},
                                    {"102", "000012", "2026-03-02", "800987654"},
                                    {"103", "000013", "2026-03-03", "800987654"},
                                    {"104", "000014", "2026-03-04", "91234567"},
                                    {"105", "000015", "2026-03-05", "800987654"}};
        for (const auto& o : ordenes) {
            const db::Bindings v{{"ID", QString::fromLatin1(o[0]).toInt()}, {"NUM", o[1]}, {"FECHA", QDate::fromString(QString::fromLatin1(o[2]), Qt::ISODate)},
                                 {"NIT", o[3]}, {"ANULADO", QString::fromLatin1(o[0]) == QLatin1String("105") ? "S" : "N"}};
            instalacion.ejecute(QStringLiteral("compania"),
                                QStringLiteral("INSERT INTO ORDENES_COMPRA (ORDC_ID, TERC_NIT, PREF_PRE, BODE_COD, ORDC_NUMERO,"
                                               " ORDC_FECHA, ORDC_VALIDEZ, ORDC_TOTAL, ORDC_ANULADO)"
                                               " VALUES (:ID, :NIT, '0000', '01', :NUM, :FECHA, 30, 1190, :ANULADO)"),
                                v);
            instalacion.ejecute(QStringLiteral("compania"),
                                QStringLiteral("INSERT INTO ORDENES_COMPRA_DETALLE (ORDC_ID, OCDE_ITEM, ARTI_COD, BODE_COD, OCDE_CANT,"
                                               " OCDE_UNIDAD, OCDE_FACTOR, OCDE_PRUNIT, OCDE_IVAMONTO, OCDE_TOTAL)"
                                               " VALUES (:ID, 1, 'ARR500', '01', 10, 'UND', 1, 100, 190, 1190)"),
                                {{"ID", v.front().second}});
            instalacion.ejecute(QStringLiteral("compania"),
                                QStringLiteral("INSERT INTO ORDENES_COMPRA_DETALLE (ORDC_ID, OCDE_ITEM, ARTI_COD, BODE_COD, OCDE_CANT,"
                                               " OCDE_UNIDAD, OCDE_FACTOR, OCDE_PRUNIT, OCDE_TOTAL)"
                                               " VALUES (:ID, 2, 'GAS1500', '02', 4, 'UND', 1, 2500, 10000)"),
                                {{"ID", v.front().second}});
        }
        ingrese();
    }

    // Opens the route modally as an entry window does, runs `acciones` on the
    // window once it is up and returns how it was closed.
    widgets::ModalResult modal(const QString& ruta, const std::function<void(QWidget*)>& acciones)
    {
        QTimer::singleShot(0, [acciones] {
            if (QTest::qWaitFor([] { return QApplication::activeModalWidget() != nullptr; }, 3000)) {
                QWidget* abierta = QApplication::activeModalWidget();
                // Its opening focus is set once it is shown.
                QTest::qWait(20);
                acciones(abierta);
            }
            // Never leave the test waiting on a window that did not close.
            QTimer::singleShot(2000, [] {
                if (QWidget* abierta = QApplication::activeModalWidget())
                    abierta->close();
            });
        });
        return modulo.contexto.ventanas().abra_modal(ruta);
    }

    void pida(int origen = 23, int destino = 21)
    {
        modulo.dmcmp.tipo_origen.put(origen);
        modulo.dmcmp.tipo_destino.put(destino);
        modulo.dmcmp.nit_documentos.put(QStringLiteral("800987654"));
        modulo.dmcmp.fecha_documento.put(QDate(2026, 3, 31));
    }

    static Tfdocxproveedor& picker(QWidget* w) { return *qobject_cast<Tfdocxproveedor*>(w); }
    static QStringList numeros(Tfdocxproveedor& p)
    {
        QStringList r;
        for (int i = 0; i < p.CDocumentos->recordCount(); ++i)
            r << p.CDocumentos->valueAt(i, p.CDocumentos->fieldIndex(u"NUMERO")).toText();
        return r;
    }
    // A key on the focus of the modal window on top.
    static void pulse(Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QWidget* arriba = QApplication::activeModalWidget();
        QWidget* foco = arriba && arriba->focusWidget() ? arriba->focusWidget() : arriba;
        ASSERT_NE(foco, nullptr);
        QTest::keyClick(foco, tecla, mod);
        QCoreApplication::processEvents();
    }

    int filas(const QString& sql, int id)
    {
        db::Transaction t(*modulo.dm.compania(), db::Transaction::Mode::ReadOnly);
        return static_cast<int>(db::queryAll(t, sql, {{QStringLiteral("ID"), id}}).at(0)[0].toInt());
    }
};

TEST_F(DocumentosPorProveedor, TresMarcadosSeConsolidanEnElOrdenDeSeleccion)
{
    pida();
    QStringList vistos;
    QString total;
    const auto resultado = modal(Tfdocxproveedor::ruta(), [&](QWidget* w) {
        Tfdocxproveedor& p = picker(w);
        vistos = numeros(p);
        total = p.grilla()->footerText(p.grilla()->columnOf(u"TOTAL"));
        // The newest first: mark the second, the first and the third row
        // (Space marks, Ctrl with the arrows moves without touching the marks).
        pulse(Qt::Key_Down, Qt::ControlModifier);
        pulse(Qt::Key_Space);
        pulse(Qt::Key_Up, Qt::ControlModifier);
        pulse(Qt::Key_Space);
        pulse(Qt::Key_Down, Qt::ControlModifier);
        pulse(Qt::Key_Down, Qt::ControlModifier);
        pulse(Qt::Key_Space);
        pulse(Qt::Key_F4);
    });
    EXPECT_EQ(vistos, (QStringList{"000013", "000012", "000011"})); // the supplier's live orders, newest first
    EXPECT_EQ(total, QStringLiteral("3,570.00"));
    EXPECT_EQ(resultado, widgets::ModalResult::Ok);
    const auto pedido = modulo.dmcmp.consolidacion_elegida.take();
    ASSERT_TRUE(pedido.has_value());
    db::Transaction t(*modulo.dm.compania(), db::Transaction::Mode::ReadOnly);
    QStringList filasPedido;
    for (const db::Row& f : db::queryAll(t, QStringLiteral("SELECT CEFA_ITEM, CEFA_IDORI, CEFA_TIPOORI, CEFA_TIPODES"
                                                           " FROM CONSOLIDE_FALTANTES WHERE CEFA_ID = :ID ORDER BY CEFA_ITEM"),
                                         {{QStringLiteral("ID"), *pedido}}))
        filasPedido << QStringLiteral("%1:%2:%3:%4").arg(f[0].toInt()).arg(f[1].toInt()).arg(f[2].toInt()).arg(f[3].toInt());
    EXPECT_EQ(filasPedido, (QStringList{"0:102:23:21", "1:103:23:21", "2:101:23:21"}));
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM CONSOLIDADO_FALTANTES WHERE COFA_ID = :ID"), *pedido), 6);
}

TEST_F(DocumentosPorProveedor, ConsolidarSinMarcarContestaOkSinPedido)
{
    pida();
    const auto resultado = modal(Tfdocxproveedor::ruta(), [](QWidget*) { pulse(Qt::Key_F4); });
    EXPECT_EQ(resultado, widgets::ModalResult::Ok);
    EXPECT_FALSE(modulo.dmcmp.consolidacion_elegida.has());
    EXPECT_EQ(filas(QStringLiteral("SELECT COUNT(*) FROM CONSOLIDE_FALTANTES WHERE CEFA_ID >= :ID"), 0), 0);
}

TEST_F(DocumentosPorProveedor, EnterYDobleClicEntreganPrefijoYNumeroEscNada)
{
    struct Caso {
        const char* nombre;
        std::function<void(Tfdocxproveedor&)> accion;
        widgets::ModalResult resultado;
        std::optional<QString> elegido;
    } casos[] = {
        {"enter", [](Tfdocxproveedor&) { pulse(Qt::Key_Down); pulse(Qt::Key_Return); }, widgets::ModalResult::Abort,
         QStringLiteral("0000000012")},
        {"doble_clic",
         [](Tfdocxproveedor& p) {
             QTableView* v = p.grilla()->view();
             const QPoint celda = v->visualRect(v->model()->index(2, 1)).center();
             QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, celda);
             QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, celda);
         },
         widgets::ModalResult::Abort, QStringLiteral("0000000011")},
        {"esc", [](Tfdocxproveedor&) { pulse(Qt::Key_Escape); }, widgets::ModalResult::Cancel, std::nullopt},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        pida();
        const auto resultado = modal(Tfdocxproveedor::ruta(), [&](QWidget* w) { c.accion(picker(w)); });
        EXPECT_EQ(resultado, c.resultado);
        EXPECT_EQ(modulo.dmcmp.documento_elegido.take(), c.elegido);
        EXPECT_FALSE(modulo.dmcmp.consolidacion_elegida.has());
        EXPECT_FALSE(modulo.dmcmp.tipo_origen.has()); // the picker took its hand-over values
        EXPECT_FALSE(modulo.dmcmp.nit_documentos.has());
    }
}

TEST_F(DocumentosPorProveedor, VerPendientesFiltraPorElRangoDeBodegas)
{
    pida();
    QString documento;
    QStringList filtros, articulos;
    const auto resultado = modal(Tfdocxproveedor::ruta(), [&](QWidget*) {
        QTimer::singleShot(0, [&] {
            auto* f = qobject_cast<Tffaltadoc*>(QApplication::activeModalWidget());
            if (!f)
                return;
            const auto lineas = [&] {
                QStringList r;
                for (int i = 0; i < f->CFaltantes->recordCount(); ++i)
                    r << f->CFaltantes->valueAt(i, f->CFaltantes->fieldIndex(u"ARTI")).toText();
                return r.join(',');
            };
            filtros << f->filtro_bodegas();
            articulos << lineas();
            f->desde()->setCurrentIndex(f->desde()->findData(QStringLiteral("02")));
            filtros << f->filtro_bodegas();
            articulos << lineas();
            f->desde()->setCurrentIndex(0);
            f->hasta()->setCurrentIndex(f->hasta()->findData(QStringLiteral("01")));
            filtros << f->filtro_bodegas();
            articulos << lineas();
            pulse(Qt::Key_Escape);
            QTimer::singleShot(0, [] { pulse(Qt::Key_Escape); }); // then the picker
        });
        pulse(Qt::Key_F8); // on the newest order
    });
    EXPECT_EQ(resultado, widgets::ModalResult::Cancel);
    EXPECT_EQ(filtros, (QStringList{"BOD >= '0' AND BOD <= 'zz'", "BOD >= '02'", "BOD <= '01'"}));
    EXPECT_EQ(articulos, (QStringList{"ARR500,GAS1500", "GAS1500", "ARR500"}));
    EXPECT_FALSE(modulo.dmcmp.id_documento.has()); // taken by the pending-lines window
}

} // namespace
