#include "platform/widgets/messages/ScriptedMessageService.h"
#include "platform/widgets/window/ChildWindow.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace widgets;

namespace {

// A document window in miniature: three header fields, a grid, and the
// F2, F3 and Esc buttons.
class Tfprueba : public ChildWindow {
public:
    explicit Tfprueba(MessageService& messages, Placement placement = Placement::Cascade)
        : ChildWindow(messages, QStringLiteral("Factura de compra"), QSize(400, 300), placement)
    {
        auto* layout = new QVBoxLayout(this);
        auto* header = new QWidget;
        auto* fields = new QHBoxLayout(header);
        for (auto** field : {&numero, &fecha, &proveedor}) {
            *field = new QLineEdit;
            fields->addWidget(*field);
        }
        layout->addWidget(header);
        lineas = new QTableWidget(2, 2);
        layout->addWidget(lineas);
        grabar = addKeyButton(QStringLiteral("F2: Grabar"), Qt::Key_F2, [this] { ++grabaciones; });
        layout->addWidget(grabar);
        layout->addWidget(addKeyButton(QStringLiteral("F3: Anular"), Qt::Key_F3, [this] {
            anulado = this->messages().askYesNo(windowTitle(), QStringLiteral("Desea anular el documento?"));
        }));
        layout->addWidget(addKeyButton(QStringLiteral("ESC:Cancelar"), Qt::Key_Escape, [this] { closeWindow(); }));
        moveFocusOnEnter(header);
        connect(this, &ChildWindow::activated, this, [this] { ++activaciones; });
    }

    QLineEdit* numero = nullptr;
    QLineEdit* fecha = nullptr;
    QLineEdit* proveedor = nullptr;
    QTableWidget* lineas = nullptr;
    QPushButton* grabar = nullptr;
    int grabaciones = 0;
    bool anulado = false;
    int activaciones = 0;
    bool permitirCerrar = true;

protected:
    bool queryClose() override { return permitirCerrar; }
};

class ChildWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.setCentralWidget(area);
        main.resize(1000, 700);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }

    void TearDown() override
    {
        EXPECT_TRUE(messages.failures().isEmpty()) << messages.failures().join(u'\n').toStdString();
    }

    Tfprueba* open(Placement placement = Placement::Cascade)
    {
        auto* window = new Tfprueba(messages, placement);
        window->showInMdi(*area);
        return window;
    }

    static void freeClosedWindows()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    ScriptedMessageService messages{ScriptedMessageService::OnUnexpected::Record};
    QMainWindow main;
    QMdiArea* area = new QMdiArea;
};

} // namespace

TEST_F(ChildWindowTest, DocumentWindowsCascadeAmongTheOpenChildren)
{
    const auto* first = open()->mdiSubWindow();
    const auto* second = open()->mdiSubWindow();

    EXPECT_EQ(first->geometry(), QRect(0, 0, 1000 - 130, 700 - 120));
    EXPECT_EQ(second->geometry(), QRect(6, 8, 1000 - 6 - 130, 700 - 8 - 120));
}

TEST(ChildWindowBesideAPanel, CascadesNoWiderThanTheAreaLeaves)
{
    ScriptedMessageService messages{ScriptedMessageService::OnUnexpected::Record};
    QMainWindow main;
    auto* central = new QWidget;
    auto* fila = new QHBoxLayout(central);
    auto* panel = new QWidget;
    panel->setFixedWidth(200);
    auto* area = new QMdiArea;
    fila->addWidget(panel);
    fila->addWidget(area, 1);
    main.setCentralWidget(central);
    main.resize(1000, 700);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    auto* window = new Tfprueba(messages);
    window->showInMdi(*area);

    EXPECT_EQ(window->mdiSubWindow()->geometry().left(), 0);
    EXPECT_LE(window->mdiSubWindow()->geometry().right(), area->viewport()->width() - 1);
}

TEST_F(ChildWindowTest, DialogsCentreInTheMainClientAreaAsChildOrModal)
{
    // left = ceiling((1000 - 400 - 125) / 2), top = ceiling((700 - 300 - 120) / 2)
    const QPoint centred(238, 140);
    EXPECT_EQ(open(Placement::Centred)->mdiSubWindow()->geometry(), QRect(centred, QSize(400, 300)));

    auto* dialog = new Tfprueba(messages, Placement::Centred);
    QPoint shownAt;
    QTimer::singleShot(0, dialog, [&] {
        shownAt = dialog->pos();
        dialog->done(ModalResult::Ok);
    });
    EXPECT_EQ(dialog->execModal(area), ModalResult::Ok);
    EXPECT_EQ(shownAt, main.mapToGlobal(centred));
}

TEST_F(ChildWindowTest, EscClosesAndFreesTheWindowUnlessItRefuses)
{
    QPointer<Tfprueba> first = open();
    open();

    first->permitirCerrar = false;
    QTest::keyClick(first->numero, Qt::Key_Escape);
    freeClosedWindows();
    ASSERT_FALSE(first.isNull());
    EXPECT_TRUE(first->isVisible());

    first->permitirCerrar = true;
    QTest::keyClick(first->numero, Qt::Key_Escape);
    freeClosedWindows();
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(area->subWindowList().size(), 1);
}

TEST_F(ChildWindowTest, AModalDialogClosedWithEscAnswersCancelAndIsFreed)
{
    QPointer<Tfprueba> dialog = new Tfprueba(messages, Placement::Centred);
    QTimer::singleShot(0, dialog, [dialog] { QTest::keyClick(dialog->numero, Qt::Key_Escape); });

    EXPECT_EQ(dialog->execModal(area), ModalResult::Cancel);
    freeClosedWindows();
    EXPECT_TRUE(dialog.isNull());
}

struct KeyCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    int grabaciones;
};

class WindowKeys : public ChildWindowTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(WindowKeys, F2ActsOnlyWithoutShiftCtrlOrAlt)
{
    auto* window = open();
    window->numero->setFocus();

    QTest::keyClick(window->numero, Qt::Key_F2, GetParam().modifiers);

    EXPECT_EQ(window->grabaciones, GetParam().grabaciones);
}

INSTANTIATE_TEST_SUITE_P(Modifiers, WindowKeys, ::testing::Values(
    KeyCase{"Alone", Qt::NoModifier, 1},
    KeyCase{"Ctrl", Qt::ControlModifier, 0},
    KeyCase{"Shift", Qt::ShiftModifier, 0},
    KeyCase{"Alt", Qt::AltModifier, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChildWindowTest, KeyAndButtonRunTheSameActionAndTheKeyFollowsTheButton)
{
    auto* window = open();
    window->grabar->click();
    // In the grid F2 would start editing a cell; the window takes it first.
    window->lineas->setFocus();
    window->lineas->setCurrentCell(0, 0);
    QTest::keyClick(window->lineas, Qt::Key_F2);
    EXPECT_EQ(window->grabaciones, 2);
    EXPECT_TRUE(window->lineas->viewport()->findChildren<QLineEdit*>().isEmpty()) << "no cell editor opened";

    window->grabar->setEnabled(false);
    QTest::keyClick(window->numero, Qt::Key_F2);
    window->grabar->setEnabled(true);
    window->grabar->hide();
    QTest::keyClick(window->numero, Qt::Key_F2);
    EXPECT_EQ(window->grabaciones, 2);
}

TEST_F(ChildWindowTest, TheWindowsKeyWinsOverTheMainMenusShortcut)
{
    int busquedasProveedor = 0;
    auto* busqueda = main.addAction(QStringLiteral("&Busqueda proveedor"));
    busqueda->setShortcut(Qt::CTRL | Qt::Key_F);
    QObject::connect(busqueda, &QAction::triggered, [&] { ++busquedasProveedor; });
    auto* window = open();
    int busquedasRapidas = 0;
    window->bindKey(Qt::CTRL | Qt::Key_F, [&] { ++busquedasRapidas; });

    QTest::keyClick(window->numero, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(busquedasRapidas, 1);
    EXPECT_EQ(busquedasProveedor, 0);

    window->unbindKey(Qt::CTRL | Qt::Key_F);
    QTest::keyClick(window->numero, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(busquedasProveedor, 1);
}

TEST_F(ChildWindowTest, EnterInAHeaderFieldMovesToTheNextField)
{
    auto* window = open();
    window->numero->setFocus();

    QTest::keyClick(window->numero, Qt::Key_Return);
    EXPECT_TRUE(window->fecha->hasFocus());
    QTest::keyClick(window->fecha, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(window->proveedor->hasFocus());
}

TEST_F(ChildWindowTest, AQuestionOnAKeyIsAnsweredByTheScriptAndActedOn)
{
    auto* window = open();
    messages.answerYesNo(true);
    messages.answerYesNo(false);

    QTest::keyClick(window->numero, Qt::Key_F3);
    EXPECT_TRUE(window->anulado);
    QTest::keyClick(window->numero, Qt::Key_F3);
    EXPECT_FALSE(window->anulado);

    ASSERT_EQ(messages.shown().size(), 2);
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::YesNo);
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Factura de compra"));
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Desea anular el documento?"));
}

TEST_F(ChildWindowTest, ActivationFiresOnShowOnReturnAndAfterAModalDialog)
{
    auto* factura = open();
    auto* otra = open();
    EXPECT_EQ(factura->activaciones, 1);
    EXPECT_EQ(otra->activaciones, 1);

    area->setActiveSubWindow(factura->mdiSubWindow());
    EXPECT_EQ(factura->activaciones, 2);
    EXPECT_EQ(otra->activaciones, 1);

    auto* picker = new Tfprueba(messages, Placement::Centred);
    QTimer::singleShot(0, picker, [picker] { picker->done(ModalResult::Abort); });
    EXPECT_EQ(picker->execModal(factura), ModalResult::Abort);
    EXPECT_TRUE(QTest::qWaitFor([&] { return factura->activaciones == 3; }, 2000));
    EXPECT_EQ(otra->activaciones, 1);
}

TEST_F(ChildWindowTest, EscInACellEditorRevertsTheCellAndOnlyASecondEscCloses)
{
    QPointer<Tfprueba> window = open();
    auto* cell = new QTableWidgetItem(QStringLiteral("7"));
    window->lineas->setItem(0, 0, cell);
    window->lineas->setFocus();
    window->lineas->setCurrentItem(cell);
    window->lineas->editItem(cell);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("99"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    freeClosedWindows();
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(cell->text(), QStringLiteral("7"));
    EXPECT_TRUE(window->lineas->viewport()->findChildren<QLineEdit*>().isEmpty()) << "the editor closed";

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    freeClosedWindows();
    EXPECT_TRUE(window.isNull());
}

TEST_F(ChildWindowTest, EscInAnOpenListClosesTheListAndLeavesTheWindowOpen)
{
    QPointer<Tfprueba> window = open();
    auto* lista = new QComboBox;
    lista->addItems({QStringLiteral("Compras"), QStringLiteral("Ventas")});
    window->layout()->addWidget(lista);
    lista->setFocus();
    lista->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return lista->view()->isVisible(); }, 2000));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    freeClosedWindows();
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(lista->view()->isVisible());
}

struct MnemonicCase {
    const char* name;
    Qt::Key letter;
};

class ChildMnemonics : public ChildWindowTest, public ::testing::WithParamInterface<MnemonicCase> {};

// The main window's menus use the same letters as the child's controls.
TEST_P(ChildMnemonics, TheActiveChildsLetterWinsOverTheMainMenu)
{
    auto* informes = main.menuBar()->addMenu(QStringLiteral("I&nformes"));
    informes->addAction(QStringLiteral("Compras"));
    auto* fechas = main.menuBar()->addMenu(QStringLiteral("&Fechas"));
    fechas->addAction(QStringLiteral("Hoy"));
    auto* window = open();
    int numeraciones = 0;
    auto* numeracion = new QPushButton(QStringLiteral("&Numeración"));
    QObject::connect(numeracion, &QPushButton::clicked, [&] { ++numeraciones; });
    auto* etiqueta = new QLabel(QStringLiteral("&Fecha:"));
    etiqueta->setBuddy(window->fecha);
    window->layout()->addWidget(numeracion);
    window->layout()->addWidget(etiqueta);
    QCoreApplication::processEvents(); // a layout shows what it receives once the loop runs
    window->numero->setFocus();

    QTest::keyClick(window->numero, GetParam().letter, Qt::AltModifier);
    QTest::keyClick(QApplication::focusWidget(), GetParam().letter, Qt::AltModifier);

    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "no main menu opened";
    if (GetParam().letter == Qt::Key_N) {
        EXPECT_EQ(numeraciones, 2);
        EXPECT_TRUE(window->numero->hasFocus());
    } else {
        EXPECT_EQ(numeraciones, 0);
        EXPECT_TRUE(window->fecha->hasFocus());
    }
}

INSTANTIATE_TEST_SUITE_P(Letters, ChildMnemonics, ::testing::Values(
    MnemonicCase{"Button", Qt::Key_N},
    MnemonicCase{"LabelOfAField", Qt::Key_F}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChildWindowTest, EscClosesAWindowWhoseButtonsAreAllDisabled)
{
    auto* menu = new ChildWindow(messages, QStringLiteral("Inf. x documento"), QSize(300, 200), Placement::Centred);
    auto* layout = new QVBoxLayout(menu);
    for (const char* caption : {"Facturas", "Ordenes"}) {
        auto* button = new QPushButton(QString::fromLatin1(caption));
        button->setEnabled(false);
        layout->addWidget(button);
    }
    menu->bindKey(Qt::Key_Escape, [menu] { menu->closeWindow(); });
    QPointer<ChildWindow> shown = menu;
    menu->showInMdi(*area);
    ASSERT_TRUE(QTest::qWaitFor([&] { return area->activeSubWindow() == menu->mdiSubWindow(); }, 2000));

    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, Qt::Key_Escape);
    freeClosedWindows();
    EXPECT_TRUE(shown.isNull());
}
