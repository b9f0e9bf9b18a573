// Where the focus starts and where it goes back after a refusal, and the
// size a window opens at, in the MDI area and as a dialog.
#include "platform/widgets/messages/ScriptedMessageService.h"
#include "platform/widgets/window/ChildWindow.h"

#include <QApplication>
#include <QHBoxLayout>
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

// A small entry window: three fields in a row, a grid and two buttons,
// given a size far too small for them. F2 refuses the number; F3 refuses
// the grid's second row.
class Tfpequena : public ChildWindow {
public:
    explicit Tfpequena(MessageService& messages)
        : ChildWindow(messages, QStringLiteral("Registro de prueba"), QSize(60, 40), Placement::Centred)
    {
        auto* layout = new QVBoxLayout(this);
        auto* fields = new QHBoxLayout;
        for (auto** field : {&numero, &fecha, &valor}) {
            *field = new QLineEdit;
            (*field)->setMinimumWidth(90);
            fields->addWidget(*field);
        }
        layout->addLayout(fields);
        lineas = new QTableWidget(3, 2);
        lineas->setMinimumHeight(80);
        layout->addWidget(lineas);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(addKeyButton(QStringLiteral("F2: Grabar"), Qt::Key_F2,
                                        [this] { refuse(numero, QStringLiteral("Digite el número.")); }));
        buttons->addWidget(addKeyButton(QStringLiteral("F3: Revisar"), Qt::Key_F3, [this] {
            refuse(lineas, lineas->model()->index(1, 1), QStringLiteral("La cantidad debe ser mayor que cero."));
        }));
        layout->addLayout(buttons);
        setFirstField(valor);
    }

    QLineEdit* numero = nullptr;
    QLineEdit* fecha = nullptr;
    QLineEdit* valor = nullptr;
    QTableWidget* lineas = nullptr;
};

enum class Way { Mdi, Modal };

// The main window the windows open in, up and active.
class OnAMainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        main.setCentralWidget(area);
        main.resize(1000, 700);
        main.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    }

    ScriptedMessageService messages{ScriptedMessageService::OnUnexpected::Record};
    QMainWindow main;
    QMdiArea* area = new QMdiArea;
};

class ChildWindowFocus : public OnAMainWindow, public ::testing::WithParamInterface<Way> {
protected:

    // Opens the window the test's way and runs `check` on it once it is up
    // and every event its opening queued has been handled.
    void openAndCheck(const std::function<void(Tfpequena&)>& check)
    {
        auto* window = new Tfpequena(messages);
        if (GetParam() == Way::Mdi) {
            window->showInMdi(*area);
            QCoreApplication::processEvents();
            check(*window);
            window->closeWindow();
            return;
        }
        QTimer::singleShot(0, window, [window, &check] {
            QTimer::singleShot(0, window, [window, &check] {
                check(*window);
                window->done(ModalResult::Ok);
            });
        });
        window->execModal(area);
    }
};

} // namespace

TEST_P(ChildWindowFocus, TheFirstFieldHasTheFocusWhenTheWindowOpens)
{
    bool checked = false;
    openAndCheck([&](Tfpequena& window) {
        checked = true;
        EXPECT_EQ(QApplication::focusWidget(), window.valor);
    });
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(MdiAndModal, ChildWindowFocus, ::testing::Values(Way::Mdi, Way::Modal));

// An MDI window of the program, opened.
class ChildWindowOpen : public OnAMainWindow {
protected:
    void SetUp() override
    {
        OnAMainWindow::SetUp();
        window->showInMdi(*area);
        QCoreApplication::processEvents();
    }

    Tfpequena* window = new Tfpequena(messages);
};

TEST_F(ChildWindowOpen, TheMessageIsTitledWithTheCaptionAndTheFocusGoesBackToTheField)
{
    window->fecha->setFocus();
    QTest::keyClick(window->fecha, Qt::Key_F2);
    QCoreApplication::processEvents();

    ASSERT_EQ(messages.shown().size(), 1);
    EXPECT_EQ(messages.shown().first().title, QStringLiteral("Registro de prueba"));
    EXPECT_EQ(messages.shown().first().text, QStringLiteral("Digite el número."));
    EXPECT_EQ(QApplication::focusWidget(), window->numero);
}

TEST_F(ChildWindowOpen, TheFocusGoesBackToTheCellEvenWhenTheKeyMovedOn)
{
    window->lineas->setCurrentCell(0, 0);
    window->valor->setFocus();
    // What the key does after the message (a grid moving on to the next
    // cell, the focus leaving) is undone once it is over.
    QTimer::singleShot(0, window, [this] {
        window->lineas->setCurrentCell(2, 0);
        window->fecha->setFocus();
    });
    QTest::keyClick(window->valor, Qt::Key_F3);
    QCoreApplication::processEvents();

    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("La cantidad debe ser mayor que cero.")});
    EXPECT_EQ(QApplication::focusWidget(), window->lineas);
    EXPECT_EQ(window->lineas->currentRow(), 1);
    EXPECT_EQ(window->lineas->currentColumn(), 1);
}

// A dialog is held to its layout's minimum by Qt itself; an MDI frame is not.
TEST_F(ChildWindowOpen, TheMdiWindowOpensLargeEnoughForEveryFieldAndButton)
{
    const Tfpequena& shown = *window;
    EXPECT_GE(shown.width(), shown.minimumSizeHint().width());
    EXPECT_GE(shown.height(), shown.minimumSizeHint().height());
    for (QWidget* child : shown.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const QRect inWindow(child->mapTo(&shown, QPoint(0, 0)), child->size());
        EXPECT_TRUE(shown.rect().contains(inWindow))
            << child->metaObject()->className() << " at " << inWindow.x() << "," << inWindow.y() << " "
            << inWindow.width() << "x" << inWindow.height() << " outside " << shown.width() << "x" << shown.height();
    }
}
