#include "platform/widgets/messages/QtMessageService.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMainWindow>
#include <QVBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using namespace widgets;

namespace {

const QString recovery = QStringLiteral(
    "Se encontró una factura previa que no está correctamente registrada. Desea Eliminarla o Recuperarla?");

AbortRetryButtons eliminarRecuperar()
{
    AbortRetryButtons buttons;
    buttons.abortCaption = QStringLiteral("Eliminar");
    buttons.retryCaption = QStringLiteral("Recuperar");
    return buttons;
}

// Runs `act` on the modal box once it is up, from inside its event loop.
void whenModalShown(std::function<void(QWidget*)> act)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        act(modal);
    });
    poll->start(10);
}

QPushButton* buttonCaptioned(QWidget* box, const QString& caption)
{
    for (auto* button : box->findChildren<QPushButton*>())
        if (button->text().remove(u'&') == caption)
            return button;
    return nullptr;
}

} // namespace

TEST(ScriptedMessageService, QueuedAnswersAreGivenInOrderAndEveryBoxIsRecorded)
{
    ScriptedMessageService messages;
    messages.answerYesNo(false);
    messages.answerAbortRetry(AbortRetryAnswer::Abort);
    messages.answerChoice(1);

    messages.information(QStringLiteral("Factura de compra"), QStringLiteral("Proveedor no encontrado."));
    EXPECT_FALSE(messages.askYesNo(QStringLiteral("Factura de compra"),
                                   QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?")));
    EXPECT_EQ(messages.askAbortRetry(QStringLiteral("Factura de compra"), recovery, eliminarRecuperar()),
              AbortRetryAnswer::Abort);
    EXPECT_EQ(messages.choose(QStringLiteral("Interfaces"), QStringLiteral("Interfaz:"),
                              {QStringLiteral("A"), QStringLiteral("B")}),
              1);

    ASSERT_EQ(messages.shown().size(), 4);
    EXPECT_EQ(messages.shown()[0].kind, MessageKind::Information);
    EXPECT_EQ(messages.shown()[1].kind, MessageKind::YesNo);
    EXPECT_EQ(messages.shown()[2].options, QStringList({QStringLiteral("Eliminar"), QStringLiteral("Recuperar")}));
    EXPECT_EQ(messages.shown()[3].title, QStringLiteral("Interfaces"));
    EXPECT_EQ(messages.texts()[2], recovery);
    EXPECT_EQ(messages.pendingAnswers(), 0);
    EXPECT_TRUE(messages.failures().isEmpty());
}

TEST(ScriptedMessageService, AQuestionWithoutItsQueuedAnswerFails)
{
    ScriptedMessageService throwing;
    EXPECT_THROW(throwing.askYesNo(QStringLiteral("T"), QStringLiteral("¿?")), UnexpectedQuestion);

    ScriptedMessageService recording(ScriptedMessageService::OnUnexpected::Record);
    recording.answerChoice(0);
    EXPECT_FALSE(recording.askYesNo(QStringLiteral("T"), QStringLiteral("¿Anular?")));
    ASSERT_EQ(recording.failures().size(), 1);
    EXPECT_TRUE(recording.failures()[0].contains(QStringLiteral("¿Anular?")));
    EXPECT_EQ(recording.pendingAnswers(), 1) << "the choice answer stays for the choice";
}

struct AbortRetryCase {
    QString click;
    std::optional<QString> ignoreCaption;
    AbortRetryAnswer expected;
};

class QtAbortRetry : public ::testing::TestWithParam<AbortRetryCase> {};

TEST_P(QtAbortRetry, EachCustomButtonGivesItsMeaning)
{
    auto buttons = eliminarRecuperar();
    buttons.ignoreCaption = GetParam().ignoreCaption;
    QString title;
    QString text;
    whenModalShown([&](QWidget* box) {
        title = box->windowTitle();
        text = static_cast<QMessageBox*>(box)->text();
        buttonCaptioned(box, GetParam().click)->click();
    });

    QtMessageService messages;
    EXPECT_EQ(messages.askAbortRetry(QStringLiteral("Factura de compra"), recovery, buttons), GetParam().expected);
    EXPECT_EQ(title, QStringLiteral("Factura de compra"));
    EXPECT_EQ(text, recovery);
}

INSTANTIATE_TEST_SUITE_P(Buttons, QtAbortRetry, ::testing::Values(
    AbortRetryCase{QStringLiteral("Eliminar"), std::nullopt, AbortRetryAnswer::Abort},
    AbortRetryCase{QStringLiteral("Recuperar"), std::nullopt, AbortRetryAnswer::Retry},
    AbortRetryCase{QStringLiteral("Omitir"), QStringLiteral("Omitir"), AbortRetryAnswer::Ignore}),
    [](const auto& info) { return info.param.click.toStdString(); });

TEST(QtMessageService, EscapeDoesNotAnswerAnAbortRetryQuestion)
{
    bool stillOpenAfterEscape = false;
    whenModalShown([&](QWidget* box) {
        QTest::keyClick(box, Qt::Key_Escape);
        stillOpenAfterEscape = box->isVisible();
        buttonCaptioned(box, QStringLiteral("Recuperar"))->click();
    });

    QtMessageService messages;
    EXPECT_EQ(messages.askAbortRetry(QStringLiteral("T"), recovery, eliminarRecuperar()), AbortRetryAnswer::Retry);
    EXPECT_TRUE(stillOpenAfterEscape);
}

TEST(QtMessageService, YesNoHonoursTheDefaultButtonAndEscapeAnswersNo)
{
    QtMessageService messages;
    whenModalShown([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_FALSE(messages.askYesNo(QStringLiteral("T"), QStringLiteral("¿Continuar?"), YesNoDefault::No));

    whenModalShown([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
    EXPECT_TRUE(messages.askYesNo(QStringLiteral("T"), QStringLiteral("¿Continuar?"), YesNoDefault::Yes));

    whenModalShown([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
    EXPECT_FALSE(messages.askYesNo(QStringLiteral("T"), QStringLiteral("¿Continuar?"), YesNoDefault::Yes));
}

TEST(QtMessageService, ChoiceGivesTheIndexEvenWhenTwoItemsReadTheSame)
{
    QtMessageService messages;
    const QStringList items{QStringLiteral("Compras"), QStringLiteral("Compras"), QStringLiteral("Otra")};
    whenModalShown([](QWidget* dialog) {
        static_cast<QInputDialog*>(dialog)->accept();
    });
    EXPECT_EQ(messages.choose(QStringLiteral("T"), QStringLiteral("Interfaz:"), items, 1), 1);

    whenModalShown([](QWidget* dialog) { static_cast<QInputDialog*>(dialog)->reject(); });
    EXPECT_EQ(messages.choose(QStringLiteral("T"), QStringLiteral("Interfaz:"), items, 0), std::nullopt);
}

// What a clerk sees on the buttons: Spanish, whatever translations the
// machine has.
struct BotonesCase {
    const char* name;
    std::function<void(QtMessageService&)> ask;
    QStringList buttons;
};

class QtBotones : public ::testing::TestWithParam<BotonesCase> {};

TEST_P(QtBotones, LosBotonesDicenSuTextoEnEspanolYElTituloEsElDeLaVentana)
{
    QStringList captions;
    QString title;
    whenModalShown([&](QWidget* box) {
        title = box->windowTitle();
        for (auto* b : box->findChild<QDialogButtonBox*>()->buttons())
            captions << b->text().remove(u'&');
        QTest::keyClick(box, Qt::Key_Escape);
        if (box->isVisible())
            QTest::keyClick(box, Qt::Key_Return);
    });
    QtMessageService messages;
    GetParam().ask(messages);
    captions.sort();
    QStringList expected = GetParam().buttons;
    expected.sort();
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(title, QStringLiteral("Tasas de cambio"));
}

INSTANTIATE_TEST_SUITE_P(Cajas, QtBotones, ::testing::Values(
    BotonesCase{"SiNo", [](QtMessageService& m) { m.askYesNo(QStringLiteral("Tasas de cambio"), QStringLiteral("¿Borrar?")); },
                {QStringLiteral("Sí"), QStringLiteral("No")}},
    BotonesCase{"Error", [](QtMessageService& m) { m.error(QStringLiteral("Tasas de cambio"), QStringLiteral("Falla.")); },
                {QStringLiteral("Aceptar")}},
    BotonesCase{"Aviso", [](QtMessageService& m) { m.warning(QStringLiteral("Tasas de cambio"), QStringLiteral("Ojo.")); },
                {QStringLiteral("Aceptar")}},
    BotonesCase{"Eleccion", [](QtMessageService& m) {
                    m.choose(QStringLiteral("Tasas de cambio"), QStringLiteral("Moneda:"), {QStringLiteral("USD")});
                }, {QStringLiteral("Aceptar"), QStringLiteral("Cancelar")}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(QtMessageService, AlCerrarLaCajaElFocoVuelveAlCampoQueLoTenia)
{
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    auto* child = new QWidget;
    auto* layout = new QVBoxLayout(child);
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    layout->addWidget(first);
    layout->addWidget(second);
    area->addSubWindow(child)->show();
    main.resize(500, 400);
    main.show();
    QApplication::setActiveWindow(&main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
    second->setFocus();
    ASSERT_TRUE(second->hasFocus());

    QtMessageService messages;
    for (bool yesNo : {false, true}) {
        SCOPED_TRACE(yesNo ? "yes/no" : "error");
        whenModalShown([](QWidget* box) { QTest::keyClick(box, Qt::Key_Return); });
        if (yesNo)
            messages.askYesNo(QStringLiteral("T"), QStringLiteral("¿Seguir?"));
        else
            messages.error(QStringLiteral("T"), QStringLiteral("El número actual solo puede tener dígitos."));
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), second);
    }
}
