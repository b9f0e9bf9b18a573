// The preview on a three-page job, worked with the keys and the tool bar.
#include "platform/report/ui/PreviewWindow.h"
#include "platform/report/ui/PageView.h"
#include "platform/report/PrintJob.h"
#include "platform/report/Snapshot.h"
#include "platform/report/ui/testing/ScriptedFileChooser.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace report;

namespace {

Document threePages()
{
    PrintJob job;
    job.setTitle(QStringLiteral("Orden de compra"));
    for (int page = 1; page <= 3; ++page) {
        if (page > 1)
            job.newPage();
        job.textLeft(1, 1, QStringLiteral("Página %1").arg(page));
        job.box(0.5, 0.5, 8, 10.5);
    }
    return job.document();
}

class Preview : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = new PreviewWindow(messages, nullptr, files);
        window->setWindowTitle(QStringLiteral("Orden de compra"));
        window->resize(700, 500); // smaller than a page at 100 %
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        window->showDocument(threePages());
    }
    void TearDown() override { delete window.data(); }

    static void key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    }
    QScrollBar& vertical() const { return *window->findChild<QScrollArea*>()->verticalScrollBar(); }
    QScrollBar& horizontal() const { return *window->findChild<QScrollArea*>()->horizontalScrollBar(); }
    QLineEdit& pageBox() const { return *window->findChild<QLineEdit*>(QStringLiteral("pagina")); }
    QString pageCount() const { return window->findChild<QLabel*>(QStringLiteral("paginas"))->text().trimmed(); }
    void trigger(const QString& hint, int times = 1) const
    {
        for (QAction* action : window->findChildren<QAction*>())
            if (action->text() == hint && action->objectName().isEmpty()) {
                for (int i = 0; i < times; ++i)
                    action->trigger();
                return;
            }
        ADD_FAILURE() << "no button " << hint.toStdString();
    }
    bool closed() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }
    // "page@top", "page@bottom" or "page@middle".
    std::string where() const
    {
        const QScrollBar& bar = vertical();
        const char* at = bar.value() == bar.minimum() ? "top" : bar.value() == bar.maximum() ? "bottom" : "middle";
        return std::to_string(window->page()) + '@' + at;
    }

    widgets::ScriptedMessageService messages{widgets::ScriptedMessageService::OnUnexpected::Record};
    report::testing::ScriptedFileChooser files;
    QPointer<PreviewWindow> window;
};

TEST_F(Preview, ZoomStaysBetweenTenAndAHundredInStepsOfTen)
{
    struct Case {
        const char* hint;
        int times;
        int zoom;
    } cases[] = {
        {"Aumentar zoom", 1, 100},
        {"Disminuir zoom", 1, 90},
        {"Disminuir zoom", 8, 10},
        {"Disminuir zoom", 1, 10},
        {"Aumentar zoom", 2, 30},
    };
    EXPECT_EQ(window->zoom(), 100);
    for (const Case& c : cases) {
        trigger(QString::fromUtf8(c.hint), c.times);
        EXPECT_EQ(window->zoom(), c.zoom) << c.hint << " x" << c.times;
    }
    auto* box = window->findChild<QWidget*>(QStringLiteral("zoom"));
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("55"));
    key(Qt::Key_Return);
    EXPECT_EQ(window->zoom(), 60);
}

TEST_F(Preview, ThePageLiesOnItsMarginWithAShadow)
{
    trigger(QStringLiteral("Disminuir zoom"), 5); // 50 %: letter paper is 408 x 528 pixels at 96 dpi
    auto* view = window->findChild<PageView*>();
    ASSERT_EQ(view->logicalDpiX(), 96);
    const QImage picture = view->grab().toImage();
    const int margin = 20; // 5 % of 408
    EXPECT_EQ(picture.size(), QSize(408 + 2 * margin + 2, 528 + 2 * margin + 2));
    const QRgb background = view->palette().color(QPalette::Dark).rgb();
    EXPECT_EQ(picture.pixel(margin - 1, 200), background);
    EXPECT_EQ(picture.pixel(margin + 1, 200), qRgb(255, 255, 255));
    EXPECT_EQ(picture.pixel(margin + 408, 200), qRgb(0, 0, 0)); // shadow right of the paper
    EXPECT_EQ(picture.pixel(200, margin + 528 + 1), qRgb(0, 0, 0)); // and below it
    EXPECT_EQ(picture.pixel(margin + 408 + 1, margin), background); // offset by its width
}

TEST_F(Preview, KeysMoveThroughThePages)
{
    // Each key from where the previous one left the view.
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char* where;
    } cases[] = {
        {Qt::Key_End, Qt::NoModifier, "1@bottom"},
        {Qt::Key_Down, Qt::NoModifier, "2@top"},
        {Qt::Key_Up, Qt::NoModifier, "1@bottom"},
        {Qt::Key_Home, Qt::ControlModifier, "1@top"},
        {Qt::Key_PageUp, Qt::NoModifier, "1@top"},
        {Qt::Key_PageDown, Qt::NoModifier, "1@middle"},
        {Qt::Key_End, Qt::NoModifier, "1@bottom"},
        {Qt::Key_PageDown, Qt::ControlModifier, "2@top"},
        {Qt::Key_PageUp, Qt::NoModifier, "1@bottom"},
        {Qt::Key_PageDown, Qt::ShiftModifier, "1@bottom"}, // Shift: not a page key
        {Qt::Key_N, Qt::NoModifier, "2@bottom"},
        {Qt::Key_E, Qt::ShiftModifier, "3@bottom"},
        {Qt::Key_N, Qt::NoModifier, "3@bottom"},
        {Qt::Key_Home, Qt::NoModifier, "3@top"},
        {Qt::Key_PageDown, Qt::NoModifier, "3@middle"},
        {Qt::Key_PageDown, Qt::NoModifier, "3@bottom"},
        {Qt::Key_PageDown, Qt::NoModifier, "3@bottom"}, // the last page only scrolls
        {Qt::Key_P, Qt::ShiftModifier, "2@bottom"},
        {Qt::Key_P, Qt::NoModifier, "1@bottom"},
        {Qt::Key_P, Qt::NoModifier, "1@bottom"},
    };
    ASSERT_GT(vertical().maximum(), window->findChild<QScrollArea*>()->viewport()->height()) << "the page must not fit the window: "
        << window->width() << 'x' << window->height() << " viewport "
        << window->findChild<QScrollArea*>()->viewport()->height();
    for (const Case& c : cases) {
        key(c.key, c.mods);
        EXPECT_EQ(where(), c.where) << QKeySequence(c.key | c.mods).toString().toStdString();
    }
    EXPECT_EQ(pageBox().text(), QStringLiteral("1"));
}

TEST_F(Preview, CtrlArrowsScrollSidewaysAndOtherLettersAreDiscarded)
{
    ASSERT_GT(horizontal().maximum(), 0);
    key(Qt::Key_Right);
    EXPECT_EQ(horizontal().value(), 0);
    key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(horizontal().value(), horizontal().singleStep());
    key(Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(horizontal().value(), std::min(horizontal().maximum(), horizontal().singleStep() + window->findChild<QScrollArea*>()->viewport()->width()));
    key(Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier);
    key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(horizontal().value(), 0);

    pageBox().setFocus();
    pageBox().selectAll();
    QTest::keyClicks(&pageBox(), QStringLiteral("q2z"));
    EXPECT_EQ(pageBox().text(), QStringLiteral("2"));
    EXPECT_FALSE(closed());
}

TEST_F(Preview, ThePageBoxGoesToTheTypedPage)
{
    EXPECT_EQ(pageCount(), QStringLiteral("de 3"));
    struct Case {
        const char* typed;
        int page;
    } cases[] = {{"3", 3}, {"9", 3}, {"", 3}, {"1", 1}, {"2", 2}};
    for (const Case& c : cases) {
        pageBox().setFocus();
        pageBox().selectAll();
        QTest::keyClicks(&pageBox(), QString::fromUtf8(c.typed));
        key(Qt::Key_Tab); // leaving the box
        EXPECT_EQ(window->page(), c.page) << c.typed;
        EXPECT_EQ(pageBox().text(), QString::number(c.page));
    }
}

TEST_F(Preview, EscAndXClose)
{
    for (const Qt::Key closing : {Qt::Key_Escape, Qt::Key_X}) {
        key(closing);
        EXPECT_TRUE(closed()) << closing;
        SetUp();
    }
}

TEST_F(Preview, ADamagedSnapshotIsRefusedAndThePagesStay)
{
    QTemporaryDir folder;
    const QByteArray whole = encodeSnapshot(threePages());
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cortada.ndr", whole.left(whole.size() / 2)},
        {"basura.ndr", QByteArray("no soy una vista previa")},
        {"vacia.ndr", QByteArray()},
    };
    key(Qt::Key_E);
    for (const Case& c : cases) {
        QFile file(folder.filePath(QString::fromUtf8(c.name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        files.answer = file.fileName();
        const auto before = messages.shown().size();
        for (QAction* action : window->findChildren<QAction*>(QStringLiteral("abrir")))
            action->trigger();
        ASSERT_EQ(messages.shown().size(), before + 1) << c.name;
        EXPECT_EQ(messages.shown().back().kind, widgets::MessageKind::Error);
        EXPECT_EQ(messages.shown().back().title, QStringLiteral("Orden de compra"));
        EXPECT_FALSE(messages.shown().back().text.isEmpty());
        EXPECT_EQ(window->pageCount(), 3);
        EXPECT_EQ(window->page(), 3);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Orden de compra"));
    }
    key(Qt::Key_P);
    EXPECT_EQ(window->page(), 2) << "the preview answers after the refusals";
    EXPECT_EQ(files.askedFilters, QStringList{QStringLiteral("Vista previa de reportes (*.ndr)")});
}

TEST_F(Preview, ASavedSnapshotOpensAgainWithItsNameInTheCaption)
{
    QTemporaryDir folder;
    PrintJob one;
    one.textLeft(1, 1, QStringLiteral("Sola"));
    saveSnapshot(one.document(), folder.filePath(QStringLiteral("una.ndr")));

    files.answer = folder.filePath(QStringLiteral("copia"));
    trigger(QStringLiteral("Guardar vista previa"));
    ASSERT_TRUE(QFile::exists(folder.filePath(QStringLiteral("copia.ndr"))));

    QApplication::setApplicationDisplayName(QStringLiteral("Compras"));
    files.answer = folder.filePath(QStringLiteral("una.ndr"));
    for (QAction* action : window->findChildren<QAction*>(QStringLiteral("abrir")))
        action->trigger();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Compras - [ una.ndr ]"));
    EXPECT_EQ(pageCount(), QStringLiteral("de 1"));

    files.answer = folder.filePath(QStringLiteral("copia.ndr"));
    for (QAction* action : window->findChildren<QAction*>(QStringLiteral("abrir")))
        action->trigger();
    EXPECT_EQ(window->pageCount(), 3);
    EXPECT_EQ(window->page(), 1);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Compras - [ copia.ndr ]"));
    EXPECT_TRUE(messages.shown().isEmpty());
}

} // namespace
