// The four print format windows on the demo installation, opened from
// their routes as the clerk opens them, driven with keys.
#include "printing/formats/TFmoverforma.h"
#include "printing/formats/Tfformatos.h"
#include "printing/formats/Tfmodformato.h"
#include "printing/formats/Tfnvoformato.h"

#include "app/navegacion/Navegador.h"
#include "app/testing/InstalacionDePrueba.h"
#include "app/testing/ModuloDePrueba.h"
#include "core/Tfdm.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/editors/FieldImage.h"
#include "platform/widgets/editors/FieldLineEdit.h"
#include "platform/widgets/editors/FieldLookupCombo.h"
#include "platform/widgets/editors/Navigator.h"
#include "platform/widgets/grid/DataGrid.h"
#include "purchasing/Tfdmcmp.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <cmath>

namespace {

class VentanasFormatos : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(modulo.ingrese({"ENTRADA", "ADMIN", "001", instalacion.claveCifrada()}))
            << modulo.textos().join('\n').toStdString();
        modulo.principal->resize(1024, 768);
        modulo.principal->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(modulo.principal.get()));
        modulo.mensajes = widgets::ScriptedMessageService(widgets::ScriptedMessageService::OnUnexpected::Record);
    }

    template <typename Ventana>
    Ventana* abra(const char* ruta)
    {
        auto* v = qobject_cast<Ventana*>(modulo.principal->navegador().abra(QString::fromLatin1(ruta)));
        QCoreApplication::processEvents();
        return v;
    }
    Tfformatos* lista()
    {
        auto* v = abra<Tfformatos>("formatos_impresion");
        EXPECT_NE(v, nullptr) << modulo.textos().join('\n').toStdString();
        return v;
    }
    Tfmodformato* modifique(int tipo, const char* prefijo)
    {
        modulo.dm.formato_tipo.put(tipo);
        modulo.dm.formato_prefijo.put(QString::fromLatin1(prefijo));
        return abra<Tfmodformato>("modificar_formato");
    }
    template <typename Ventana>
    Ventana* abierta() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return modulo.principal->findChild<Ventana*>();
    }
    template <typename Ventana>
    static bool cerrada(const QPointer<Ventana>& v)
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return v.isNull();
    }
    static void pulse(QWidget* v, Qt::Key tecla)
    {
        QTest::keyClick(v, tecla);
        QCoreApplication::processEvents();
    }
    static void elija(editors::FieldLookupCombo* caja, const QString& texto)
    {
        const int i = caja->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        caja->setCurrentIndex(i);
        emit caja->activated(i);
        QCoreApplication::processEvents();
    }
    static bool vaya_a(Tfformatos* v, int tipo, const char* prefijo)
    {
        return v->CFormatos->locate(QStringList{"TIDO_COD", "PREF_PRE"}, {db::Value(tipo), db::Value(prefijo)});
    }

    void ejecute(const QString& sql, const db::Bindings& valores = {}) const
    {
        instalacion.ejecute(QStringLiteral("compania"), sql, valores);
    }
    std::optional<db::Row> consulte(const QString& sql, const db::Bindings& valores = {}) const
    {
        db::Database d = db::Database::attach(db::testdb::embeddedParams(rutaCompania()));
        db::Transaction tr(d, db::Transaction::Mode::ReadOnly);
        return db::queryOne(tr, sql, valores);
    }
    int cuenta(const char* tabla, int tipo, const char* prefijo) const
    {
        return static_cast<int>((*consulte(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE TIDO_COD = :T AND PREF_PRE = :P")
                                               .arg(QLatin1String(tabla)),
                                           {{"T", tipo}, {"P", prefijo}}))[0]
                                    .toInt());
    }
    QString rutaCompania() const { return instalacion.ubicacion() + QStringLiteral("/datos/001/norvale.fdb"); }
    QString mensajes() const { return modulo.textos().join('\n'); }

    InstalacionDePrueba instalacion;
    ModuloDePrueba modulo;
};

} // namespace

TEST_F(VentanasFormatos, ListaMuestraLosFormatosDeComprasSeUbicaYF4AbreElElegido)
{
    QPointer<Tfformatos> v = lista();
    ASSERT_TRUE(v);
    EXPECT_EQ(v->CFormatos->recordCount(), 15) << "five documents on the demo's three prefixes";
    const QSize cliente = widgets::ChildWindow::mainClientSize(modulo.principal.get());
    EXPECT_EQ(v->mdiSubWindow()->pos(), QPoint(static_cast<int>(std::ceil((cliente.width() - 425 - 125) / 2.0)),
                                               static_cast<int>(std::ceil((cliente.height() - 250 - 120) / 2.0))));

    ASSERT_TRUE(vaya_a(v, 23, "FL"));
    pulse(v->Grilla->view(), Qt::Key_F4);
    Tfmodformato* m = abierta<Tfmodformato>();
    ASSERT_NE(m, nullptr) << mensajes().toStdString();
    EXPECT_EQ(m->Documento->currentText(), QStringLiteral("ORDEN DE COMPRA"));
    EXPECT_EQ(m->Prefijo->currentText(), QStringLiteral("FL"));
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().toStdString();

    // A format stored elsewhere shows up when the list is active again.
    ejecute(QStringLiteral("DELETE FROM FORMATOS WHERE TIDO_COD = 25 AND PREF_PRE = 'FL'"));
    m->closeWindow();
    v->mdiSubWindow()->setFocus();
    modulo.principal->areaMdi()->setActiveSubWindow(v->mdiSubWindow());
    QCoreApplication::processEvents();
    EXPECT_EQ(v->CFormatos->recordCount(), 14);
}

TEST_F(VentanasFormatos, BorrarPreguntaYSeLlevaLosItems)
{
    QPointer<Tfformatos> v = lista();
    ASSERT_TRUE(v && vaya_a(v, 22, "FLII"));
    modulo.mensajes.answerYesNo(false);
    pulse(v->Grilla->view(), Qt::Key_F3);
    EXPECT_EQ(cuenta("FORMATOS", 22, "FLII"), 1);
    modulo.mensajes.answerYesNo(true);
    pulse(v->Grilla->view(), Qt::Key_F3);
    EXPECT_EQ(modulo.textos(), QStringList(2, Tfformatos::pregunta_borrar(QStringLiteral("REMISION DE PROVEEDOR"),
                                                                          QStringLiteral("FLII"))));
    EXPECT_EQ(cuenta("FORMATOS", 22, "FLII") + cuenta("FORMATO_DATOS", 22, "FLII") + cuenta("FORMATO_LINEAS", 22, "FLII"),
              0);
    EXPECT_EQ(v->CFormatos->recordCount(), 14);
}

TEST_F(VentanasFormatos, CopiarAUnPrefijoSinFormatoYSinPrefijoElegidoSoloCierraElPanel)
{
    ejecute(QStringLiteral("DELETE FROM FORMATOS WHERE TIDO_COD = 21 AND PREF_PRE = 'FL'"));
    QPointer<Tfformatos> v = lista();
    ASSERT_TRUE(v && vaya_a(v, 21, "0000"));
    pulse(v->Grilla->view(), Qt::Key_F8);
    ASSERT_TRUE(v->PanelCopia->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), v->NuevoPrefijo);
    ASSERT_EQ(v->NuevoPrefijo->count(), 3);

    pulse(v->NuevoPrefijo, Qt::Key_F2); // nothing chosen
    EXPECT_FALSE(v->PanelCopia->isVisible());
    EXPECT_EQ(cuenta("FORMATOS", 21, "FL"), 0);

    pulse(v->Grilla->view(), Qt::Key_F8);
    pulse(v->NuevoPrefijo, Qt::Key_Escape);
    EXPECT_FALSE(v->PanelCopia->isVisible());
    EXPECT_FALSE(cerrada(v)) << "Esc closed the panel, not the window";

    pulse(v->Grilla->view(), Qt::Key_F8);
    v->NuevoPrefijo->setCurrentRow(1); // FL
    pulse(v->NuevoPrefijo, Qt::Key_F2);
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().toStdString();
    EXPECT_EQ(cuenta("FORMATO_DATOS", 21, "FL"), cuenta("FORMATO_DATOS", 21, "0000"));
    EXPECT_EQ(cuenta("FORMATO_LINEAS", 21, "FL"), cuenta("FORMATO_LINEAS", 21, "0000"));
    EXPECT_EQ(v->CFormatos->recordCount(), 15);

    // A prefix that has its format: the server refuses, the error is shown
    // and nothing else of the copy is stored.
    const int datos = cuenta("FORMATO_DATOS", 21, "FLII");
    ejecute(QStringLiteral("DELETE FROM FORMATO_DATOS WHERE TIDO_COD = 21 AND PREF_PRE = 'FLII'"));
    ASSERT_TRUE(vaya_a(v, 21, "0000"));
    pulse(v->Grilla->view(), Qt::Key_F8);
    v->NuevoPrefijo->setCurrentRow(2); // FLII
    pulse(v->NuevoPrefijo, Qt::Key_F2);
    EXPECT_EQ(modulo.textos().size(), 1) << "the shared handler's message";
    EXPECT_EQ(cuenta("FORMATO_DATOS", 21, "FLII"), 0) << datos;
    EXPECT_FALSE(cerrada(v));
}

TEST_F(VentanasFormatos, ListaVaciaNoModificaNiBorraNiCopia)
{
    ejecute(QStringLiteral("DELETE FROM FORMATOS"));
    QPointer<Tfformatos> v = lista();
    ASSERT_TRUE(v);
    ASSERT_TRUE(v->CFormatos->isEmpty());
    for (Qt::Key tecla : {Qt::Key_F4, Qt::Key_F3, Qt::Key_F8})
        pulse(v->Grilla->view(), tecla);
    v->modifique(); // a double click
    EXPECT_EQ(abierta<Tfmodformato>(), nullptr);
    EXPECT_FALSE(v->PanelCopia->isVisible());
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().toStdString();

    pulse(v->Grilla->view(), Qt::Key_F5);
    EXPECT_NE(abierta<Tfnvoformato>(), nullptr);
}

TEST_F(VentanasFormatos, NuevoTipoSinPrefijosAvisaYCierra)
{
    ejecute(QStringLiteral("INSERT INTO TIPO_DOCUMENTO (TIDO_COD, TIDO_NOMCORTO, TIDO_NOMLARGO, TIDO_MODULO) "
                           "VALUES (29, 'PRUEBA', 'DOCUMENTO DE PRUEBA', 'COMPRAS')"));
    QPointer<Tfnvoformato> v = abra<Tfnvoformato>("nuevo_formato");
    ASSERT_TRUE(v);
    elija(v->Documento, QStringLiteral("DOCUMENTO DE PRUEBA"));
    EXPECT_EQ(modulo.textos(), QStringList{Tfnvoformato::sin_prefijos()});
    EXPECT_TRUE(cerrada(v));
    EXPECT_EQ(cuenta("FORMATOS", 29, ""), 0);
}

TEST_F(VentanasFormatos, NuevoRechazaElSegundoFormatoDelMismoTipoYPrefijo)
{
    ejecute(QStringLiteral("DELETE FROM FORMATOS WHERE TIDO_COD = 24 AND PREF_PRE = 'FL'"));
    QPointer<Tfnvoformato> v = abra<Tfnvoformato>("nuevo_formato");
    ASSERT_TRUE(v);
    auto& formato = v->registros.CFormato;
    elija(v->Documento, QStringLiteral("DEVOLUCION EN COMPRA"));
    EXPECT_EQ(modulo.textos(), QStringList{Tfnvoformato::ya_existe()}) << "0000, the first prefix, has one";
    EXPECT_EQ(formato.field(u"PREF_PRE").asText(), QString());
    EXPECT_EQ(v->Prefijo->count(), 3);
    EXPECT_FALSE(cerrada(v));

    elija(v->Prefijo, QStringLiteral("FLII"));
    EXPECT_EQ(modulo.textos().size(), 2);
    EXPECT_EQ(formato.field(u"PREF_PRE").asText(), QString());
    elija(v->Prefijo, QStringLiteral("FL"));
    EXPECT_EQ(modulo.textos().size(), 2);
    EXPECT_EQ(formato.field(u"PREF_PRE").asText(), QStringLiteral("FL"));
}

TEST_F(VentanasFormatos, NuevoItemsTomanLaFuenteDelMomentoYSeGrabanConElFormato)
{
    ejecute(QStringLiteral("DELETE FROM FORMATOS WHERE TIDO_COD = 22"));
    QPointer<Tfnvoformato> v = abra<Tfnvoformato>("nuevo_formato");
    ASSERT_TRUE(v);
    ASSERT_GE(v->fuentes().size(), 2);
    const QString primera = v->fuentes().at(0), segunda = v->fuentes().at(1);
    auto& r = v->registros;
    elija(v->Documento, QStringLiteral("REMISION DE PROVEEDOR"));
    EXPECT_EQ(r.CFormato.field(u"PREF_PRE").asText(), QStringLiteral("0000"));
    elija(v->Fuente, primera);
    v->Tamano->setFocus();
    QTest::keyClicks(v->Tamano, QStringLiteral("9"));
    pulse(v->Tamano, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), v->Ancho) << "Enter walks the header";

    v->NavegadorDatos->trigger(editors::Navigator::Insert);
    r.CDatos.field(u"DAFO_DATO").setText(QStringLiteral("NUMERO"));
    v->NavegadorLineas->trigger(editors::Navigator::Insert);
    r.CLineas.field(u"FOLI_CADENA").setText(QStringLiteral("REMISION"));
    elija(v->Fuente, segunda);
    v->NavegadorDatos->trigger(editors::Navigator::Insert);
    r.CDatos.field(u"DAFO_DATO").setText(QStringLiteral("FECHA"));
    const struct {
        const char* columna;
        const char* esperado;
    } nuevos[] = {{"DAFO_ITEM", "2"}, {"DAFO_INI", "1"}, {"DAFO_REPITE", "N"}, {"DAFO_IMPRIME", "S"},
                  {"DAFO_LIQUIDA", "N"}, {"DAFO_FSIZE", "9"}};
    for (const auto& n : nuevos)
        EXPECT_EQ(r.CDatos.field(QString::fromLatin1(n.columna)).asText(), QString::fromLatin1(n.esperado)) << n.columna;
    EXPECT_EQ(r.CDatos.field(u"DAFO_FONT").asText(), segunda);
    EXPECT_EQ(r.CLineas.field(u"FOLI_ITEM").asInt(), 1);
    EXPECT_EQ(r.CLineas.field(u"FOLI_TIPO").asText() + r.CLineas.field(u"FOLI_LIQUIDA").asText(), QStringLiteral("TN"));

    pulse(v->GrillaDatos->view(), Qt::Key_F2);
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().toStdString();
    EXPECT_TRUE(cerrada(v));
    const auto guardado = consulte(QStringLiteral(
        "SELECT (SELECT LIST(DAFO_ITEM || ':' || DAFO_DATO || ':' || DAFO_FONT, ' ') FROM "
        "(SELECT * FROM FORMATO_DATOS WHERE TIDO_COD = 22 AND PREF_PRE = '0000' ORDER BY DAFO_ITEM)), "
        "(SELECT FOLI_ITEM || ':' || FOLI_CADENA || ':' || FOLI_FONT FROM FORMATO_LINEAS WHERE TIDO_COD = 22 AND PREF_PRE = '0000'), "
        "FORM_FONT, FORM_FSIZE FROM FORMATOS WHERE TIDO_COD = 22 AND PREF_PRE = '0000'"));
    ASSERT_TRUE(guardado.has_value());
    EXPECT_EQ((*guardado)[0].toText(), QStringLiteral("1:NUMERO:%1 2:FECHA:%2").arg(primera, segunda));
    EXPECT_EQ((*guardado)[1].toText(), QStringLiteral("1:REMISION:%1").arg(primera));
    EXPECT_EQ((*guardado)[2].toText(), segunda);
    EXPECT_EQ((*guardado)[3].toInt(), 9);
}

TEST_F(VentanasFormatos, NuevoEscDescarta)
{
    ejecute(QStringLiteral("DELETE FROM FORMATOS WHERE TIDO_COD = 22"));
    QPointer<Tfnvoformato> v = abra<Tfnvoformato>("nuevo_formato");
    ASSERT_TRUE(v);
    elija(v->Documento, QStringLiteral("REMISION DE PROVEEDOR"));
    v->NavegadorDatos->trigger(editors::Navigator::Insert);
    v->registros.CDatos.field(u"DAFO_DATO").setText(QStringLiteral("NUMERO"));
    pulse(v->GrillaDatos->view(), Qt::Key_Escape);
    EXPECT_TRUE(cerrada(v));
    EXPECT_EQ(cuenta("FORMATOS", 22, "0000"), 0);
}

TEST_F(VentanasFormatos, ModificarCuentaDesdeLosMaximosGuardadosYFiltra)
{
    ejecute(QStringLiteral("UPDATE FORMATO_DATOS SET DAFO_ITEM = 90 WHERE TIDO_COD = 23 AND PREF_PRE = '0000' "
                           "AND DAFO_DATO = 'NUMERO'"));
    ejecute(QStringLiteral("UPDATE FORMATO_LINEAS SET FOLI_ITEM = 70 WHERE TIDO_COD = 23 AND PREF_PRE = '0000' "
                           "AND FOLI_ITEM = 1"));
    QPointer<Tfmodformato> v = modifique(23, "0000");
    ASSERT_TRUE(v);
    auto& r = v->registros;
    EXPECT_EQ(r.ultimo_dato(), 90);
    EXPECT_EQ(r.ultima_linea(), 70);
    v->NavegadorDatos->trigger(editors::Navigator::Insert);
    EXPECT_EQ(r.CDatos.field(u"DAFO_ITEM").asInt(), 91);
    EXPECT_EQ(r.CDatos.field(u"DAFO_FONT").asText(), QStringLiteral("Arial"));
    r.CDatos.field(u"DAFO_DATO").setText(QStringLiteral("HORA REGISTRO"));
    v->NavegadorLineas->trigger(editors::Navigator::Insert);
    EXPECT_EQ(r.CLineas.field(u"FOLI_ITEM").asInt(), 71);

    for (QCheckBox* filtro : {v->FiltrarDatos, v->FiltrarLineas}) {
        grid::DataGrid* grilla = filtro == v->FiltrarDatos ? v->GrillaDatos : v->GrillaLineas;
        EXPECT_FALSE(grilla->isFilterRowVisible());
        filtro->click();
        EXPECT_TRUE(grilla->isFilterRowVisible());
        filtro->click();
        EXPECT_FALSE(grilla->isFilterRowVisible());
    }
    // The filter row narrows the rows shown.
    const int datos = r.CDatos.recordCount();
    v->FiltrarDatos->click();
    v->GrillaDatos->setFilterText(v->GrillaDatos->columnOf(u"DAFO_DATO"), QStringLiteral("COMPANIA"));
    QCoreApplication::processEvents();
    EXPECT_EQ(r.CDatos.recordCount(), 5) << "name, NIT, address, phones and heading of the company";
    v->GrillaDatos->setFilterText(v->GrillaDatos->columnOf(u"DAFO_DATO"), QString());
    QCoreApplication::processEvents();
    EXPECT_EQ(r.CDatos.recordCount(), datos);

    pulse(v->GrillaLineas->view(), Qt::Key_F2);
    EXPECT_TRUE(cerrada(v)) << mensajes().toStdString();
    EXPECT_EQ(cuenta("FORMATO_DATOS", 23, "0000"), cuenta("FORMATO_DATOS", 23, "FL") + 1);
    EXPECT_EQ(cuenta("FORMATO_LINEAS", 23, "0000"), cuenta("FORMATO_LINEAS", 23, "FL") + 1);

    // Gone meanwhile: said, and the window closes.
    QPointer<Tfmodformato> otra = modifique(23, "ZZ");
    EXPECT_EQ(modulo.textos(), QStringList{Tfmodformato::no_encontrado()});
    EXPECT_TRUE(cerrada(otra));
}

TEST_F(VentanasFormatos, ModificarF5AplicaLoPendienteYMueveElFormato)
{
    const auto posicion = [this] {
        return (*consulte(QStringLiteral("SELECT DAFO_POSX FROM FORMATO_DATOS WHERE TIDO_COD = 21 AND PREF_PRE = 'FL' "
                                         "AND DAFO_DATO = 'NUMERO'")))[0]
            .toInt();
    };
    const std::int64_t antes = posicion();
    QPointer<Tfmodformato> v = modifique(21, "FL");
    ASSERT_TRUE(v);
    v->NroItems->setFocus();
    v->NroItems->selectAll();
    QTest::keyClicks(v->NroItems, QStringLiteral("12"));
    pulse(v->NroItems, Qt::Key_F5);
    EXPECT_EQ((*consulte(QStringLiteral("SELECT FORM_NROITEMS FROM FORMATOS WHERE TIDO_COD = 21 AND PREF_PRE = 'FL'")))[0]
                  .toInt(),
              12);
    QPointer<TFmoverforma> m = abierta<TFmoverforma>();
    ASSERT_TRUE(m) << mensajes().toStdString();
    const QSize cliente = widgets::ChildWindow::mainClientSize(modulo.principal.get());
    EXPECT_EQ(m->mdiSubWindow()->pos(), QPoint(cliente.width() - 800, cliente.height() - 600));
    const QSize area = modulo.principal->areaMdi()->viewport()->size();
    EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(m->mdiSubWindow()->geometry())) << "inside the client area";

    m->Posiciones->setText(QStringLiteral("20"));
    m->Opciones[1]->click(); // left
    pulse(m->Posiciones, Qt::Key_F2);
    EXPECT_TRUE(cerrada(m));
    EXPECT_EQ(posicion(), antes - 20);
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().toStdString();
    EXPECT_FALSE(cerrada(v)) << "the modification window stays";
}

TEST_F(VentanasFormatos, MoverLasCuatroOpcionesHabilitanLosCamposYLasCuatroEscalasLosDeshabilitan)
{
    const struct {
        int opcion;
        char letra;
        bool habilitados;
        int posiciones;
    } casos[] = {{0, 'R', true, 35}, {1, 'L', true, 35}, {2, 'U', true, 35}, {3, 'D', true, 35},
                 {4, 'M', false, 0}, {5, 'Y', false, 0}, {6, 'C', false, 0}, {7, 'X', false, 0}};
    for (const auto& caso : casos) {
        modulo.dm.formato_tipo.put(25);
        modulo.dm.formato_prefijo.put(QStringLiteral("FLII"));
        QPointer<TFmoverforma> m = abra<TFmoverforma>("mover_formato");
        ASSERT_TRUE(m);
        m->Opciones[static_cast<size_t>(caso.opcion == 0 ? 4 : 0)]->click(); // from the other kind
        m->Posiciones->setText(QStringLiteral("35"));
        m->Desde->setText(QStringLiteral("100"));
        m->Hasta->setText(QStringLiteral("900"));
        m->Opciones[static_cast<size_t>(caso.opcion)]->click();
        for (QLineEdit* campo : {m->Posiciones, m->Desde, m->Hasta})
            EXPECT_EQ(campo->isEnabled(), caso.habilitados) << caso.letra << ' ' << campo->objectName().toStdString();
        const formatos::Movimiento mov = m->movimiento();
        EXPECT_EQ(static_cast<char>(mov.accion), caso.letra);
        EXPECT_EQ(mov.posiciones, caso.posiciones) << caso.letra;
        EXPECT_EQ(mov.desde, 100) << caso.letra << ": typed before the option, kept";
        EXPECT_EQ(mov.hasta, 900) << caso.letra;
        EXPECT_EQ(mov.tipo, 25);
        EXPECT_EQ(mov.prefijo, QStringLiteral("FLII"));
        pulse(m->Opciones[0], Qt::Key_Escape);
        EXPECT_TRUE(cerrada(m));
    }

    // Every box empty: 0, 0 and 2000.
    modulo.dm.formato_tipo.put(25);
    modulo.dm.formato_prefijo.put(QStringLiteral("FLII"));
    QPointer<TFmoverforma> m = abra<TFmoverforma>("mover_formato");
    ASSERT_TRUE(m);
    const formatos::Movimiento vacio = m->movimiento();
    EXPECT_EQ(vacio.posiciones, 0);
    EXPECT_EQ(vacio.desde, 0);
    EXPECT_EQ(vacio.hasta, 2000);
    m->closeWindow();

    // On a main window smaller than the place counts on, the window opens
    // at the area's corner instead of off-screen.
    modulo.principal->resize(760, 560);
    QCoreApplication::processEvents();
    m = abra<TFmoverforma>("mover_formato");
    ASSERT_TRUE(m);
    const QSize cliente = widgets::ChildWindow::mainClientSize(modulo.principal.get());
    ASSERT_LT(cliente.height(), 600);
    EXPECT_EQ(m->mdiSubWindow()->y(), 0);
    const QSize area = modulo.principal->areaMdi()->viewport()->size();
    EXPECT_TRUE(QRect(QPoint(0, 0), area).contains(m->mdiSubWindow()->geometry()));
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().toStdString();
}

namespace {

// Records what the modification window asks to open instead of opening it.
class AbridorQueAnota : public core::AbridorVentanas {
public:
    explicit AbridorQueAnota(Tfdmcmp& dmcmp, bool tomaLaRanura) : dmcmp_(dmcmp), toma_(tomaLaRanura) {}
    QWidget* abra(const QString& ruta, const QWidget*) override
    {
        rutas << ruta;
        return nullptr;
    }
    widgets::ModalResult abra_modal(const QString& ruta, const QWidget*) override
    {
        rutas << ruta;
        if (toma_)
            tomado = dmcmp_.factura_a_imprimir.take();
        return widgets::ModalResult::Ok;
    }
    QStringList rutas;
    std::optional<int> tomado;

private:
    Tfdmcmp& dmcmp_;
    bool toma_;
};

} // namespace

TEST_F(VentanasFormatos, VistaPreviaSinDocumentoAvisaYConDocumentoLoEntregaASuVentana)
{
    QPointer<Tfmodformato> v = modifique(21, "0000");
    ASSERT_TRUE(v);
    v->registros.CFormato.field(u"FORM_ENTRELINEA").setInt(41);
    pulse(v->GrillaDatos->view(), Qt::Key_F8);
    EXPECT_EQ(modulo.textos(), QStringList{QStringLiteral("Debe registrar antes al menos una factura de compra.")});
    EXPECT_EQ((*consulte(QStringLiteral("SELECT FORM_ENTRELINEA FROM FORMATOS WHERE TIDO_COD = 21 AND PREF_PRE = '0000'")))[0]
                  .toInt(),
              41)
        << "the pending changes are applied anyway";

    instalacion.ejecute(QStringLiteral("compania"), {
        "INSERT INTO FACTURAS_COMPRA (FACO_ID, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA, FACO_VENCE) "
        "SELECT FIRST 1 17, BODE_COD, (SELECT FIRST 1 TERC_NIT FROM TERCEROS), '0000', '000017', CURRENT_DATE, "
        "CURRENT_DATE FROM BODEGA",
        "INSERT INTO FACTURAS_COMPRA (FACO_ID, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA, FACO_VENCE) "
        "SELECT FIRST 1 30, BODE_COD, (SELECT FIRST 1 TERC_NIT FROM TERCEROS), 'FL', '000030', CURRENT_DATE, "
        "CURRENT_DATE FROM BODEGA",
    });
    core::AbridorVentanas* navegador = modulo.contexto.abridor;
    for (const bool toma : {true, false}) {
        AbridorQueAnota anota(modulo.dmcmp, toma);
        modulo.contexto.abridor = &anota;
        pulse(v->GrillaDatos->view(), Qt::Key_F8);
        modulo.contexto.abridor = navegador;
        EXPECT_EQ(anota.rutas, QStringList{QStringLiteral("imprimir_factura")});
        if (toma) {
            EXPECT_EQ(anota.tomado, 17) << "the prefix's last invoice";
        }
        EXPECT_FALSE(modulo.dmcmp.factura_a_imprimir.has()) << "nothing left for a later print";
    }
    EXPECT_EQ(modulo.textos().size(), 1) << mensajes().toStdString();
}

TEST_F(VentanasFormatos, GraficoCargaSoloMapasDeBits)
{
    QPointer<Tfmodformato> v = modifique(25, "0000");
    ASSERT_TRUE(v);
    auto& lineas = v->registros.CLineas;
    ASSERT_TRUE(lineas.locate(QStringLiteral("FOLI_TIPO"), db::Value("T")));
    v->muestre_grafico();
    EXPECT_FALSE(v->Grafico->isVisible()) << "only a picture item has one";
    v->NavegadorLineas->trigger(editors::Navigator::Insert);
    lineas.field(u"FOLI_TIPO").setText(QStringLiteral("G"));
    const int item = static_cast<int>(lineas.field(u"FOLI_ITEM").asInt());
    const QModelIndex celda = v->GrillaLineas->model().index(lineas.recNo(), 0);
    const QPoint centro = v->GrillaLineas->view()->visualRect(celda).center();
    QTest::mouseClick(v->GrillaLineas->view()->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(v->GrillaLineas->view()->viewport(), Qt::LeftButton, {}, centro);
    QCoreApplication::processEvents();
    ASSERT_TRUE(v->Grafico->isVisible());

    const QString carpeta = instalacion.carpeta();
    QImage muestra(24, 12, QImage::Format_RGB32);
    muestra.fill(Qt::darkBlue);
    const QString png = carpeta + QStringLiteral("/logo.png"), bmp = carpeta + QStringLiteral("/logo.bmp"),
                  falso = carpeta + QStringLiteral("/texto.bmp"), cortado = carpeta + QStringLiteral("/cortado.bmp");
    ASSERT_TRUE(muestra.save(png, "PNG"));
    ASSERT_TRUE(muestra.save(bmp, "BMP"));
    QFile texto(falso);
    ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
    texto.write("BM no es una imagen");
    texto.close();
    QFile entero(bmp), corto(cortado);
    ASSERT_TRUE(entero.open(QIODevice::ReadOnly) && corto.open(QIODevice::WriteOnly));
    corto.write(entero.read(30)); // the file header and half the picture's
    corto.close();

    QString elegido;
    v->setElectorArchivo([&](QWidget*, const QString& filtro) {
        EXPECT_EQ(filtro, QStringLiteral("Archivos de mapas de bits|*.bmp"));
        return elegido;
    });
    for (const QString& malo : {png, falso, cortado}) {
        elegido = malo;
        QTest::mouseClick(v->Imagen, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(modulo.textos().value(modulo.textos().size() - 1), EdicionFormato::no_es_mapa_de_bits(malo));
        EXPECT_TRUE(lineas.field(u"FOLI_IMAGEN").isNull());
    }
    EXPECT_EQ(modulo.textos().size(), 3);
    elegido = bmp;
    QTest::mouseClick(v->Imagen, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(modulo.textos().size(), 3);
    EXPECT_FALSE(v->Imagen->image().isNull());
    QTest::mouseClick(v->Grafico->findChild<QPushButton*>(QStringLiteral("Continuar")), Qt::LeftButton);
    EXPECT_FALSE(v->Grafico->isVisible());
    QTest::keyClick(v->GrillaLineas->view(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_TRUE(v->Grafico->isVisible()) << "also from the keyboard";

    pulse(v->GrillaLineas->view(), Qt::Key_F2);
    EXPECT_TRUE(cerrada(v)) << mensajes().toStdString();
    QFile archivo(bmp);
    ASSERT_TRUE(archivo.open(QIODevice::ReadOnly));
    const auto guardado = consulte(QStringLiteral("SELECT FOLI_IMAGEN FROM FORMATO_LINEAS WHERE TIDO_COD = 25 "
                                                  "AND PREF_PRE = '0000' AND FOLI_ITEM = :I"),
                                   {{"I", item}});
    ASSERT_TRUE(guardado.has_value());
    EXPECT_EQ((*guardado)[0].toBytes(), archivo.readAll());
}

TEST_F(VentanasFormatos, NuevoSinDocumentoNiPrefijoNoSeGrabaYLaVentanaSigue)
{
    QPointer<Tfnvoformato> v = abra<Tfnvoformato>("nuevo_formato");
    ASSERT_TRUE(v);
    const int antes = static_cast<int>((*consulte(QStringLiteral("SELECT COUNT(*) FROM FORMATOS")))[0].toInt());
    pulse(v->Documento, Qt::Key_F2);
    EXPECT_EQ(modulo.textos(), QStringList{QStringLiteral("Los campos Tipo de documento, Prefijo son obligatorios.")});
    EXPECT_FALSE(cerrada(v));
    EXPECT_EQ((*consulte(QStringLiteral("SELECT COUNT(*) FROM FORMATOS")))[0].toInt(), antes);
}

TEST_F(VentanasFormatos, ModificarConservaLaImpresoraGuardadaOLaDeFabrica)
{
    ejecute(QStringLiteral("UPDATE FORMATOS SET FORM_IMPRE = 'CAJA PRINCIPAL' WHERE TIDO_COD = 22 AND PREF_PRE = '0000'"));
    const char* casos[][2] = {{"0000", "CAJA PRINCIPAL"}, {"FL", ""}};
    for (const auto& [prefijo, impresora] : casos) {
        QPointer<Tfmodformato> v = modifique(22, prefijo);
        ASSERT_TRUE(v);
        EXPECT_EQ(v->Impresora->currentText(), QString::fromUtf8(impresora)) << prefijo;
        pulse(v->GrillaDatos->view(), Qt::Key_F2);
        EXPECT_TRUE(cerrada(v));
        EXPECT_EQ((*consulte(QStringLiteral("SELECT COALESCE(FORM_IMPRE, '') FROM FORMATOS WHERE TIDO_COD = 22 "
                                            "AND PREF_PRE = :P"),
                             {{"P", prefijo}}))[0]
                      .toText(),
                  QString::fromUtf8(impresora))
            << prefijo;
    }
    EXPECT_TRUE(mensajes().isEmpty()) << mensajes().toStdString();
}
