// The print windows' entry to the options dialog and the preview.
#include "printing/setup/TFormMyPreview.h"
#include "printing/setup/TdtSetupForm.h"
#include "platform/report/PrintJob.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(PrintSetup, EscCancelsTheJobInTheOptionsDialog)
{
    report::PrintOptions trabajo;
    trabajo.copies = 2;
    QTimer::singleShot(100, [] { QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape); });
    const report::PrintOptions elegidas = TdtSetupForm::pregunte(QStringLiteral("Opciones"), trabajo);
    EXPECT_TRUE(elegidas.cancelled);
    EXPECT_EQ(elegidas.copies, 2);
}

TEST(PrintSetup, ThePrintWindowWaitsUntilThePreviewIsClosed)
{
    widgets::ScriptedMessageService mensajes(widgets::ScriptedMessageService::OnUnexpected::Record);
    QPointer<TFormMyPreview> vista = new TFormMyPreview(mensajes, QStringLiteral("Orden de compra"));
    report::PrintJob trabajo;
    trabajo.textLeft(1, 1, QStringLiteral("Uno"));
    trabajo.newPage();
    vista->muestre(trabajo.document());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(vista));
    EXPECT_EQ(vista->windowTitle(), QStringLiteral("Orden de compra"));
    EXPECT_EQ(vista->pageCount(), 2);

    // The clerk looks at the last page, then closes with Esc.
    QTimer::singleShot(300, [vista] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_E);
        EXPECT_EQ(vista->page(), 2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    QElapsedTimer reloj;
    reloj.start();
    vista->espere();
    EXPECT_GE(reloj.elapsed(), 300);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vista.isNull());
    EXPECT_TRUE(mensajes.shown().isEmpty());
}

} // namespace
