// The main window's routes on a real installation: access options, the
// entry windows' fall-back to their search, the menu windows, the daily
// exchange-rate window, picks through the window opener, and what every
// window it opens takes from the session.
#include "app/Tfprincipal.h"
#include "app/menus/VentanasMenu.h"
#include "app/navegacion/Navegador.h"
#include "app/navegacion/Rutas.h"
#include "app/testing/InstalacionDePrueba.h"
#include "app/testing/ModuloDePrueba.h"
#include "core/access/OpcionesAcceso.h"
#include "core/windows/Ventana.h"
#include "payables/exchange_rate/Tftasacambiodia.h"
#include "purchasing/invoice/Tffactcomp.h"
#include "purchasing/numbering/TFConsecut.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/editors/FieldLineEdit.h"
#include "platform/widgets/grid/DataGrid.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

using core::acceso::mensajeA;
using core::acceso::mensajeB;

class Navegacion : public ::testing::Test {
protected:
    void ingrese(const QString& usuario)
    {
        ASSERT_TRUE(modulo.ingrese({QStringLiteral("ENTRADA"), usuario, QStringLiteral("001"), instalacion.claveCifrada()}))
            << modulo.textos().join('\n').toStdString();
        modulo.principal->resize(1024, 768);
        modulo.principal->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(modulo.principal.get()));
    }
    // The clerk's rights in the company, replacing the demo's.
    void permisos(const QList<std::pair<int, const char*>>& opciones)
    {
        QStringList sentencias{QStringLiteral("DELETE FROM ACCESO_USUARIO WHERE USER_COD = 'COMPRAS1'")};
        for (const auto& [opcion, si] : opciones)
            sentencias << QStringLiteral("INSERT INTO ACCESO_USUARIO VALUES ('COMPRAS1', 'COMPRAS', %1, '%2')")
                              .arg(opcion).arg(QLatin1String(si));
        instalacion.ejecute(QStringLiteral("compania"), sentencias);
    }
    navegacion::Navegador& navegador() { return modulo.principal->navegador(); }
    QList<QMdiSubWindow*> ventanas() const { return modulo.principal->areaMdi()->subWindowList(); }
    template <typename T>
    T* control(const QString& ruta) const
    {
        for (T* c : modulo.principal->findChildren<T*>())
            if (c->property("ruta").toString() == ruta)
                return c;
        return nullptr;
    }
    static void libere() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    InstalacionDePrueba instalacion;
    ModuloDePrueba modulo;
};

struct Documento {
    const char* entrada;
    const char* busqueda;
    int opcionEntrada;
    int opcionBusqueda;
};
const Documento documentos[] = {
    {"factura", "busqueda_facturas", 20, 21},
    {"remision", "busqueda_remisiones", 30, 31},
    {"devolucion", "busqueda_devoluciones", 40, 41},
    {"cotizacion", "busqueda_cotizaciones", 50, 51},
    {"orden", "busqueda_ordenes", 60, 61},
};

} // namespace

TEST_F(Navegacion, UnaEntradaRechazadaLlevaASuBusquedaYSinAmbasAlMensajeA)
{
    ingrese(QStringLiteral("COMPRAS1"));
    // "&Facturas" (the button) and "Realizar &factura compra" (the item) share the route.
    ASSERT_EQ(control<QPushButton>(QStringLiteral("factura"))->text(), QStringLiteral("&Facturas"));
    ASSERT_EQ(control<QAction>(QStringLiteral("factura"))->text(), QStringLiteral("Realizar &factura compra"));

    for (const Documento& d : documentos) {
        permisos({{d.opcionEntrada, "N"}, {d.opcionBusqueda, "S"}});
        const auto aLaBusqueda = navegador().resuelva(d.entrada);
        ASSERT_TRUE(aLaBusqueda.ruta) << d.entrada;
        EXPECT_EQ(aLaBusqueda.ruta->nombre, QString::fromUtf8(d.busqueda));

        permisos({{d.opcionEntrada, "S"}});
        EXPECT_EQ(navegador().resuelva(d.entrada).ruta->nombre, QString::fromUtf8(d.entrada));

        permisos({{d.opcionBusqueda, "s"}});
        modulo.mensajes = widgets::ScriptedMessageService(widgets::ScriptedMessageService::OnUnexpected::Record);
        EXPECT_EQ(navegador().abra(d.entrada), nullptr);
        EXPECT_EQ(modulo.textos(), QStringList{mensajeA()}) << d.entrada;
    }
    EXPECT_TRUE(ventanas().isEmpty());
}

TEST_F(Navegacion, CadaMantenimientoEInformeRechazadoMuestraElMensajeB)
{
    ingrese(QStringLiteral("COMPRAS1"));
    permisos({{core::acceso::compras::consecutivos, "S"}});
    QStringList rutas;
    for (const navegacion::ItemMenu& item : navegacion::menuPrincipal())
        if (item.menu == QLatin1String("&Mantenimiento") || item.menu == QLatin1String("&Informes"))
            rutas << item.ruta;
    for (const char* clase : {"TFMenumant", "Tfmnuarticulo", "Tfmnuinfxprov", "Tfmnudocum"})
        for (const navegacion::Boton& b : navegacion::ventanaMenu(QString::fromUtf8(clase)).botones)
            rutas << b.ruta;
    ASSERT_EQ(rutas.size(), 7 + 13 + 7 + 4 + 6 + 4);

    for (const QString& ruta : rutas) {
        modulo.mensajes = widgets::ScriptedMessageService(widgets::ScriptedMessageService::OnUnexpected::Record);
        // The numbering window exists and its option is held: it opens.
        QWidget* abierta = navegador().abra(ruta);
        EXPECT_EQ(abierta != nullptr, ruta == QLatin1String("numeracion")) << ruta.toStdString();
        if (abierta)
            abierta->close();
        const bool permitida = ruta == QLatin1String("numeracion") || ruta == QLatin1String("informe_compras_anuales");
        EXPECT_EQ(modulo.textos(), permitida ? QStringList{} : QStringList{mensajeB()}) << ruta.toStdString();
    }
}

TEST_F(Navegacion, ComprasAnualesAbreParaTodoUsuario)
{
    for (const char* usuario : {"ADMIN", "COMPRAS1"}) {
        ModuloDePrueba otro;
        ASSERT_TRUE(otro.ingrese({"ENTRADA", usuario, "001", instalacion.claveCifrada()}));
        if (QLatin1String(usuario) == QLatin1String("COMPRAS1"))
            permisos({});
        const auto decision = otro.principal->navegador().resuelva(QStringLiteral("informe_compras_anuales"));
        ASSERT_TRUE(decision.ruta) << usuario;
        EXPECT_EQ(decision.ruta->opcion, -1);
        EXPECT_TRUE(otro.textos().isEmpty());
    }
    // Its button is there, waiting for the report window.
    ingrese(QStringLiteral("COMPRAS1"));
    auto* menu = qobject_cast<Tfmnuinfxprov*>(navegador().abra(QStringLiteral("menu_informes_proveedor")));
    ASSERT_TRUE(menu);
    QPushButton* anuales = nullptr;
    for (QPushButton* b : menu->findChildren<QPushButton*>())
        if (b->property("ruta") == QStringLiteral("informe_compras_anuales"))
            anuales = b;
    ASSERT_TRUE(anuales);
    EXPECT_EQ(anuales->text(), QStringLiteral("Compras &Anuales"));
}

TEST_F(Navegacion, LasVentanasDeMenuSeEscalonanDesdeSuLugarSinTaparseElTitulo)
{
    ingrese(QStringLiteral("COMPRAS1"));
    QPushButton* boton = control<QPushButton>(QStringLiteral("menu_mantenimiento"));
    ASSERT_TRUE(boton);
    QTest::mouseClick(boton, Qt::LeftButton);
    QTest::mouseClick(boton, Qt::LeftButton);

    ASSERT_EQ(ventanas().size(), 2);
    const QSize cliente = widgets::ChildWindow::mainClientSize(modulo.principal.get());
    const QRect lugar(1, cliente.height() - 264 - 120, 194, 264);
    const int paso = VentanaDeMenu::pasoCascada;
    EXPECT_EQ(ventanas()[0]->geometry(), lugar);
    EXPECT_EQ(ventanas()[1]->geometry(), lugar.translated(paso, paso));
    for (QMdiSubWindow* v : ventanas()) {
        EXPECT_TRUE(qobject_cast<TFMenumant*>(v->widget()));
        EXPECT_EQ(v->widget()->windowTitle(), QStringLiteral("Mantenimiento"));
    }
    // Another menu window cascades over both, wide enough for its caption.
    auto* documentos = qobject_cast<VentanaDeMenu*>(navegador().abra(QStringLiteral("menu_informes_documento")));
    ASSERT_TRUE(documentos);
    QMdiSubWindow* marco = ventanas().back();
    EXPECT_EQ(marco->pos(), QPoint(196, cliente.height() - 173 - 120) + 2 * QPoint(paso, paso));
    const QFontMetrics letra(QApplication::font("QMdiSubWindowTitleBar"));
    EXPECT_GT(marco->width(), letra.horizontalAdvance(QStringLiteral("Inf. x documento")) + 60);
    marco->close();
    libere();
    QTest::keyClick(ventanas().first()->widget(), Qt::Key_Escape);
    libere();
    EXPECT_EQ(ventanas().size(), 1);
}

namespace {

struct TasaDeHoy {
    bool existe = false;
    std::int64_t id = 0;
    std::int64_t centavos = 0;
};

TasaDeHoy tasaDeHoy(const InstalacionDePrueba& instalacion)
{
    db::Database base = db::Database::attach(db::testdb::embeddedParams(
        instalacion.ubicacion() + QStringLiteral("/datos/001/norvale.fdb")));
    db::Transaction tr(base, db::Transaction::Mode::ReadOnly);
    const auto fila = db::queryOne(tr, QStringLiteral(
        "SELECT TACA_ID, CAST(TACA_VALOR * 100 AS BIGINT) FROM TASA_CAMBIO_MONEDA WHERE TIMO_COD = 1 AND TACA_FECHA = :HOY"),
        {{QStringLiteral("HOY"), QDate::currentDate()}});
    if (!fila)
        return {};
    return {true, (*fila)[0].toInt(), (*fila)[1].toInt()};
}

} // namespace

TEST_F(Navegacion, TasaDeCambioSoloSinLaDeHoyYF2LaGuarda)
{
    // The sign-in asks for the missing rate, and for the purchases by
    // article that the clerk may not see.
    instalacion.ejecute(QStringLiteral("compania"), {QStringLiteral(R"sql(
        UPDATE CONFIGURACION SET CONF_VALOR = 'SI'
         WHERE CONF_PROPIEDAD IN ('PREGUNTAR TASA DE CAMBIO EN DOCUMENTOS DE CUENTAS POR PAGAR',
                                  'MOSTRAR LA CONSULTA DE COMPRAS X ARTICULO AL ENTRAR AL MODULO'))sql")});
    ASSERT_FALSE(tasaDeHoy(instalacion).existe);
    ingrese(QStringLiteral("COMPRAS1"));
    EXPECT_EQ(modulo.textos(), QStringList{mensajeA()});
    modulo.mensajes = widgets::ScriptedMessageService(widgets::ScriptedMessageService::OnUnexpected::Record);

    ASSERT_EQ(ventanas().size(), 1);
    auto* tasa = qobject_cast<Tftasacambiodia*>(ventanas().first()->widget());
    ASSERT_TRUE(tasa);
    auto* valor = tasa->findChild<editors::FieldLineEdit*>(QStringLiteral("TACA_VALOR"));
    valor->setFocus();
    QTest::keyClicks(valor, QStringLiteral("4123.45"));
    QTest::keyClick(valor, Qt::Key_F2);
    libere();

    EXPECT_TRUE(ventanas().isEmpty()) << modulo.textos().join('\n').toStdString();
    const TasaDeHoy guardada = tasaDeHoy(instalacion);
    ASSERT_TRUE(guardada.existe);
    EXPECT_GT(guardada.id, 0); // given by the database, not the 0 the window sent
    EXPECT_EQ(guardada.centavos, 412345);

    control<QAction>(navegacion::nombres::tasaCambio)->trigger();
    EXPECT_TRUE(ventanas().isEmpty());
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();
}

TEST_F(Navegacion, TasaDeCambioSinLaDeHoyAbreYEscNoGuardaNada)
{
    ingrese(QStringLiteral("COMPRAS1"));
    EXPECT_TRUE(ventanas().isEmpty()); // not asked at sign-in in the demo
    control<QAction>(navegacion::nombres::tasaCambio)->trigger();
    ASSERT_EQ(ventanas().size(), 1);
    auto* valor = ventanas().first()->widget()->findChild<editors::FieldLineEdit*>(QStringLiteral("TACA_VALOR"));
    QTest::keyClicks(valor, QStringLiteral("4000"));
    QTest::keyClick(valor, Qt::Key_Escape);
    libere();

    EXPECT_TRUE(ventanas().isEmpty());
    EXPECT_FALSE(tasaDeHoy(instalacion).existe);
}

namespace {

// A picker as the searches will be: Enter leaves its choice in the slot and
// accepts, Esc closes without one.
class Selector : public core::Ventana {
public:
    explicit Selector(Contexto& c)
        : Ventana(c, QStringLiteral("Búsqueda de Acreedores"), QSize(300, 200), widgets::Placement::Centred)
    {
        bindKey(QKeyCombination(Qt::Key_Return), [this, &c] {
            c.dmter.nit_seleccionado.put(QStringLiteral("800100200"));
            done(widgets::ModalResult::Ok);
        });
        bindKey(QKeyCombination(Qt::Key_Escape), [this] { done(widgets::ModalResult::Cancel); });
    }
};

const QString selector = QStringLiteral("selector_proveedor");

const navegacion::Ruta rutasConSelector[] = {
    {selector, "Búsqueda de proveedores", core::acceso::compras::busqueda_proveedores, {},
     [](Contexto& c, Tfprincipal&) -> QWidget* { return new Selector(c); }},
};

// Acts on the modal window as soon as it is up.
void en_la_modal(std::function<void(QWidget&)> accion)
{
    auto* espera = new QTimer(qApp);
    QObject::connect(espera, &QTimer::timeout, [espera, accion = std::move(accion)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        espera->stop();
        espera->deleteLater();
        accion(*modal);
    });
    espera->start(5);
}

void pulse_en_modal(Qt::Key tecla)
{
    en_la_modal([tecla](QWidget& modal) { QTest::keyClick(&modal, tecla); });
}

} // namespace

TEST_F(Navegacion, UnaVentanaEligeEnOtraModalYLeeLoQueEstaDejo)
{
    ingrese(QStringLiteral("COMPRAS1"));
    permisos({{core::acceso::compras::busqueda_proveedores, "S"}});
    modulo.mensajes = widgets::ScriptedMessageService(widgets::ScriptedMessageService::OnUnexpected::Record);
    navegacion::Navegador navegador(modulo.contexto, *modulo.principal, rutasConSelector);
    core::AbridorVentanas& abridor = navegador;
    handover::Slot<QString>& nit = modulo.dmter.nit_seleccionado;

    pulse_en_modal(Qt::Key_Return);
    EXPECT_EQ(abridor.elija(selector, nit), std::optional<QString>(QStringLiteral("800100200")));
    EXPECT_FALSE(nit.has()) << "the opener takes the choice";

    nit.put(QStringLiteral("900")); // left by an earlier pick
    pulse_en_modal(Qt::Key_Escape);
    EXPECT_EQ(abridor.elija(selector, nit), std::nullopt);
    EXPECT_FALSE(nit.has());
    libere();
    EXPECT_TRUE(ventanas().isEmpty());
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('\n').toStdString();

    permisos({});
    EXPECT_EQ(abridor.elija(selector, nit), std::nullopt);
    EXPECT_EQ(modulo.textos(), QStringList{mensajeA()});
}

TEST_F(Navegacion, CadaVentanaDaASusGrillasLaDuracionDeLasBusquedas)
{
    instalacion.ejecute(QStringLiteral("compania"), {QStringLiteral(
        "UPDATE CONFIGURACION SET CONF_VALOR = '2' WHERE CONF_PROPIEDAD = 'DURACION DE LAS BUSQUEDAS'")});
    ingrese(QStringLiteral("ADMIN"));

    auto* ventana = qobject_cast<TFConsecut*>(navegador().abra(QStringLiteral("numeracion")));
    ASSERT_TRUE(ventana);
    EXPECT_EQ(ventana->Grilla->searchTimeout(), 2000);

    int enModal = 0; // also when it opens modally
    en_la_modal([&enModal](QWidget& modal) {
        if (auto* consecutivos = qobject_cast<TFConsecut*>(&modal))
            enModal = consecutivos->Grilla->searchTimeout();
        QTest::keyClick(&modal, Qt::Key_Escape);
    });
    EXPECT_EQ(navegador().abra_modal(QStringLiteral("numeracion")), widgets::ModalResult::Cancel);
    EXPECT_EQ(enModal, 2000);
}

namespace {

// The Alt letters of the main window's own menu bar and panels.
QMultiHash<QString, QString> letrasPrincipales(Tfprincipal& principal)
{
    QMultiHash<QString, QString> letras;
    const auto anote = [&letras](const QString& texto) {
        const QKeySequence letra = QKeySequence::mnemonic(texto);
        if (!letra.isEmpty())
            letras.insert(letra.toString(), texto);
    };
    for (QAction* menu : principal.menuBar()->actions())
        anote(menu->text());
    for (QPushButton* b : principal.findChildren<QPushButton*>())
        if (!principal.areaMdi()->isAncestorOf(b))
            anote(b->text());
    return letras;
}

} // namespace

TEST_F(Navegacion, LasLetrasAltDeLaVentanaPrincipalNoSeRepitenYCadaUnaAbreLoSuyo)
{
    ingrese(QStringLiteral("ADMIN"));
    const QMultiHash<QString, QString> letras = letrasPrincipales(*modulo.principal);
    for (const QString& letra : letras.uniqueKeys())
        EXPECT_EQ(letras.count(letra), 1) << letra.toStdString() << ": " << letras.values(letra).join(", ").toStdString();

    modulo.principal->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(modulo.principal.get()));
    const auto menu = [this](const char* titulo) {
        for (QAction* a : modulo.principal->menuBar()->actions())
            if (a->text() == QString::fromUtf8(titulo))
                return a->menu();
        return static_cast<QMenu*>(nullptr);
    };
    for (const char* titulo : {"&Mantenimiento", "&Proveedores"}) {
        SCOPED_TRACE(titulo);
        QMenu* desplegado = menu(titulo);
        ASSERT_TRUE(desplegado);
        const QString letra = QKeySequence::mnemonic(QString::fromUtf8(titulo)).toString();
        for (int vez = 0; vez < 2; ++vez) { // a shared letter would alternate
            QTest::keySequence(modulo.principal.get(), QKeySequence(letra));
            EXPECT_TRUE(QTest::qWaitFor([&] { return desplegado->isVisible(); }, 1000)) << vez;
            QTest::keyClick(desplegado, Qt::Key_Escape);
            QTest::keyClick(modulo.principal->menuBar(), Qt::Key_Escape);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !desplegado->isVisible(); }, 1000));
        }
    }
    EXPECT_TRUE(ventanas().isEmpty());

    // The panel's buttons that open a menu window, each by its own letter.
    struct Caso { Qt::Key tecla; const char* ventana; };
    for (const Caso& c : {Caso{Qt::Key_T, "TFMenumant"}, Caso{Qt::Key_N, "Tfmnuinformes"}}) {
        SCOPED_TRACE(c.ventana);
        modulo.principal->activateWindow();
        QTest::keyClick(modulo.principal.get(), c.tecla, Qt::AltModifier);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !ventanas().isEmpty(); }, 1000));
        EXPECT_EQ(ventanas().size(), 1);
        EXPECT_EQ(ventanas().first()->widget()->objectName(), QString::fromUtf8(c.ventana));
        ventanas().first()->close();
        libere();
    }
}

TEST_F(Navegacion, ConLaVentanaDeMantenimientoActivaSusLetrasGananALasDelPanel)
{
    ingrese(QStringLiteral("ADMIN"));
    modulo.principal->activateWindow();
    QTest::keyClick(modulo.principal.get(), Qt::Key_T, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !ventanas().isEmpty(); }, 1000));
    QWidget* mantenimiento = ventanas().first()->widget();
    ASSERT_EQ(mantenimiento->objectName(), QStringLiteral("TFMenumant"));

    // "I&nformes" of the panel shares the letter of "&Numeración".
    // The window opened with the key takes the focus from the panel's button.
    ASSERT_TRUE(mantenimiento->isAncestorOf(QApplication::focusWidget()));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return ventanas().size() == 2; }, 1000));
    QStringList abiertas;
    for (QMdiSubWindow* v : ventanas())
        abiertas << v->widget()->objectName();
    EXPECT_TRUE(abiertas.contains(QStringLiteral("TFConsecut"))) << abiertas.join(", ").toStdString();
    EXPECT_FALSE(abiertas.contains(QStringLiteral("Tfmnuinformes"))) << abiertas.join(", ").toStdString();
}

TEST_F(Navegacion, UnaOpcionInactivaDiceSiFaltaElPermisoOSiLaVentanaAunNoExiste)
{
    namespace op = core::acceso::compras;
    permisos({{op::bodegas, "S"}, {op::consecutivos, "S"}});
    ingrese(QStringLiteral("COMPRAS1"));
    struct Caso { const char* ruta; QString motivo; };
    const Caso casos[] = {
        {"marcas", navegacion::motivos::sinAcceso},        // refused, whatever its window
        {"bodegas", navegacion::motivos::proximamente},     // allowed, window still to come
        {"numeracion", QString()},                          // allowed and there
        {"informe_compras_anuales", navegacion::motivos::proximamente},
    };
    const auto revise = [&](const QString& ruta, const QString& motivo, auto* control) {
        ASSERT_TRUE(control) << ruta.toStdString();
        // Only a window still to come is disabled; a refused one says why and,
        // when used, shows its refusal.
        EXPECT_EQ(control->isEnabled(), motivo != navegacion::motivos::proximamente) << ruta.toStdString();
        // An action without a tooltip of its own shows its text.
        const QStringList motivosPosibles{navegacion::motivos::sinAcceso, navegacion::motivos::proximamente};
        if (motivo.isEmpty())
            EXPECT_FALSE(motivosPosibles.contains(control->toolTip())) << ruta.toStdString();
        else
            EXPECT_EQ(control->toolTip(), motivo) << ruta.toStdString();
        EXPECT_EQ(control->statusTip(), motivo) << ruta.toStdString();
    };
    for (const Caso& c : casos) {
        const QString ruta = QString::fromUtf8(c.ruta);
        if (ruta != QLatin1String("informe_compras_anuales"))
            revise(ruta, c.motivo, control<QAction>(ruta));
    }
    // The menu windows' buttons say the same.
    QTest::keyClick(modulo.principal.get(), Qt::Key_T, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !ventanas().isEmpty(); }, 1000));
    navegador().abra(QStringLiteral("menu_informes_proveedor"));
    for (const Caso& c : casos)
        revise(QString::fromUtf8(c.ruta), c.motivo, control<QPushButton>(QString::fromUtf8(c.ruta)));

    // Rights given meanwhile show after Ctrl+F1, as the configuration does.
    permisos({{op::marcas, "S"}, {op::busqueda_articulos, "S"}});
    QTest::keyClick(modulo.principal.get(), Qt::Key_F1, Qt::ControlModifier);
    revise(QStringLiteral("marcas"), navegacion::motivos::proximamente, control<QAction>(QStringLiteral("marcas")));
    revise(QStringLiteral("numeracion"), navegacion::motivos::sinAcceso, control<QAction>(QStringLiteral("numeracion")));
    revise(QStringLiteral("busqueda_articulos"), QString(), control<QPushButton>(QStringLiteral("busqueda_articulos")));
}

TEST_F(Navegacion, FacturasAbreLaFacturaDeCompraAlAdministradorYAQuienTieneLaOpcion)
{
    // The administrator passes every option; the demo's clerk has option 20.
    for (const char* usuario : {"ADMIN", "COMPRAS1"}) {
        SCOPED_TRACE(usuario);
        ModuloDePrueba otro;
        ASSERT_TRUE(otro.ingrese({"ENTRADA", usuario, "001", instalacion.claveCifrada()}));
        QPushButton* facturas = nullptr;
        for (QPushButton* b : otro.principal->findChildren<QPushButton*>())
            if (b->property("ruta") == QStringLiteral("factura"))
                facturas = b;
        ASSERT_TRUE(facturas);
        EXPECT_TRUE(facturas->isEnabled()) << facturas->toolTip().toStdString();
        facturas->click();
        const auto abiertas = otro.principal->areaMdi()->subWindowList();
        ASSERT_EQ(abiertas.size(), 1);
        EXPECT_TRUE(qobject_cast<Tffactcomp*>(abiertas.front()->widget()));
        EXPECT_TRUE(otro.textos().isEmpty()) << otro.textos().join('|').toStdString();
    }
}
