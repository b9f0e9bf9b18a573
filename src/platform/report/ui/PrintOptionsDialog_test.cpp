// The print options dialog shown on its own and worked with the keys.
#include "platform/report/ui/PrintOptionsDialog.h"
#include "platform/report/ui/testing/ScriptedFileChooser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace report;

namespace {

const std::vector<InstalledPrinter> onePrinter = {{QStringLiteral("Epson FX"), QStringLiteral("LPT1:")}};

class OptionsDialog : public ::testing::Test {
protected:
    void open(const PrintOptions& options, std::vector<InstalledPrinter> printers = onePrinter)
    {
        dialog = std::make_unique<PrintOptionsDialog>(QStringLiteral("Opciones"), options, std::move(printers),
                                                      nullptr, files);
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    }
    template <typename Control> Control* control(const QString& text) const
    {
        for (Control* c : dialog->findChildren<Control*>())
            if (c->text() == text)
                return c;
        ADD_FAILURE() << "no control " << text.toStdString();
        return nullptr;
    }
    QLineEdit* box(const char* name) const { return dialog->findChild<QLineEdit*>(QLatin1String(name)); }
    QPushButton* ok() const { return control<QPushButton>(QStringLiteral("OK")); }
    static void key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
    }
    // An Alt letter clicks its button as Qt does, with the click's short
    // animation.
    static void alt(Qt::Key letter)
    {
        key(letter, Qt::AltModifier);
        QTest::qWait(200);
    }
    static void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }
    // Alt+A, then the name into the file box, then the format by its
    // position in the list, as the clerk picks it with Down.
    void chooseFile(const QString& name, int formatPosition)
    {
        alt(Qt::Key_A);
        ASSERT_TRUE(control<QRadioButton>(QStringLiteral("&Archivo"))->isChecked());
        box("archivo")->setFocus();
        type(name);
        auto* format = dialog->findChild<QComboBox*>(QStringLiteral("formato"));
        format->setFocus();
        key(Qt::Key_Home);
        for (int i = 0; i < formatPosition; ++i)
            key(Qt::Key_Down);
    }

    report::testing::ScriptedFileChooser files;
    std::unique_ptr<PrintOptionsDialog> dialog;
};

TEST_F(OptionsDialog, OpensOnThePrinterWithTheJobsCopiesAndOkFocused)
{
    PrintOptions job;
    job.copies = 3;
    open(job);
    EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("impresora"))->text(), QStringLiteral("Epson FX en LPT1:"));
    EXPECT_TRUE(control<QRadioButton>(QStringLiteral("&Impresora"))->isChecked());
    EXPECT_EQ(box("copias")->text(), QStringLiteral("3"));
    EXPECT_FALSE(box("archivo")->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), ok());
    key(Qt::Key_Return);
    EXPECT_FALSE(dialog->result().cancelled);
    EXPECT_EQ(dialog->result().destination, Destination::Printer);
}

TEST_F(OptionsDialog, WithoutPrintersOnlyThePreviewCanBeChosen)
{
    for (const bool previewAllowed : {true, false}) {
        PrintOptions job;
        job.allowPreview = previewAllowed;
        open(job, {});
        SCOPED_TRACE(previewAllowed);
        EXPECT_EQ(dialog->findChild<QLabel*>(QStringLiteral("impresora"))->text(),
                  QStringLiteral("No hay impresoras instaladas!"));
        EXPECT_FALSE(control<QRadioButton>(QStringLiteral("&Impresora"))->isEnabled());
        EXPECT_FALSE(control<QRadioButton>(QStringLiteral("&Archivo"))->isEnabled());
        EXPECT_EQ(control<QRadioButton>(QStringLiteral("&Vista preliminar"))->isChecked(), previewAllowed);
        EXPECT_FALSE(box("copias")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(QStringLiteral("Configurar"))->isEnabled());
        EXPECT_EQ(ok()->isEnabled(), previewAllowed);
    }
}

TEST_F(OptionsDialog, AFileNeedsANameBeforeOk)
{
    open({});
    chooseFile(QStringLiteral("   "), 0);
    EXPECT_FALSE(ok()->isEnabled());
    EXPECT_FALSE(control<QPushButton>(QStringLiteral("Configurar"))->isEnabled());
    key(Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    box("archivo")->setFocus();
    type(QStringLiteral("x"));
    EXPECT_TRUE(ok()->isEnabled());
    key(Qt::Key_Backspace);
    EXPECT_FALSE(ok()->isEnabled());
    alt(Qt::Key_V); // the preview needs no name
    EXPECT_TRUE(ok()->isEnabled());
    EXPECT_FALSE(box("archivo")->isEnabled());
    EXPECT_FALSE(box("copias")->isEnabled());
}

TEST_F(OptionsDialog, TheFormatsExtensionIsAddedOnlyToANameWithoutADot)
{
    // Positions in "Formato:": snapshot, printer output, RTF, text, PDF, HTML.
    struct Case {
        const char* typed;
        int format;
        const char* written;
        bool native;
    } cases[] = {
        {"reporte", 0, "reporte.ndr", false},
        {"reporte.txt", 0, "reporte.txt", false},
        {"reporte", 1, "reporte.prn", true},
        {"reporte.lst", 1, "reporte.lst", true},
        {"  informe  ", 4, "informe.pdf", false},
        {"factura", 2, "factura.rtf", false},
        {"/tmp/mes.12/factura", 5, "/tmp/mes.12/factura.html", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        open({});
        chooseFile(QString::fromUtf8(c.typed), c.format);
        key(Qt::Key_Return);
        const PrintOptions chosen = dialog->result();
        EXPECT_FALSE(chosen.cancelled);
        EXPECT_EQ(chosen.destination, Destination::File);
        EXPECT_EQ(chosen.format, fileFormats()[std::size_t(c.format)].kind);
        EXPECT_EQ(chosen.fileName.toStdString(), c.written);
        EXPECT_EQ(chosen.nativePrinterData, c.native);
    }
}

TEST_F(OptionsDialog, CopiesTakeDigitsOnlyAndAnEmptyBoxKeepsTheJobs)
{
    struct Case {
        const char* typed;
        int copies;
    } cases[] = {{"1a2-", 12}, {"x", 4}, {"", 4}, {"0", 4}, {"7", 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        PrintOptions job;
        job.copies = 4;
        open(job);
        box("copias")->setFocus();
        key(Qt::Key_End);
        key(Qt::Key_Backspace);
        type(QString::fromUtf8(c.typed));
        ok()->setFocus();
        key(Qt::Key_Return);
        EXPECT_EQ(dialog->result().copies, c.copies);
    }
}

TEST_F(OptionsDialog, DuplexKeepsThePrintersModeWhenTicked)
{
    struct Case {
        Duplex job;
        bool tick;
        Duplex chosen;
    } cases[] = {
        {Duplex::None, true, Duplex::LongSide},
        {Duplex::ShortSide, false, Duplex::ShortSide},
        {Duplex::ShortSide, true, Duplex::None},
        {Duplex::LongSide, false, Duplex::LongSide},
    };
    for (const Case& c : cases) {
        PrintOptions job;
        job.duplex = c.job;
        open(job);
        if (c.tick)
            alt(Qt::Key_D); // toggles the box
        ok()->setFocus();
        key(Qt::Key_Return);
        EXPECT_EQ(dialog->result().duplex, c.chosen) << int(c.job) << c.tick;
    }
}

TEST_F(OptionsDialog, WhatTheJobForbidsStaysDisabledAndEscCancels)
{
    PrintOptions job;
    job.allowFile = false;
    job.allowCopies = false;
    job.copies = 2;
    open(job);
    EXPECT_FALSE(control<QRadioButton>(QStringLiteral("&Archivo"))->isEnabled());
    EXPECT_FALSE(box("copias")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(QStringLiteral("in&tercalar"))->isEnabled());
    key(Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->result().cancelled);
}

TEST_F(OptionsDialog, BrowsingFillsTheNameAndTheFormatFollowsTheFilter)
{
    open({});
    chooseFile({}, 2);
    files.answer = QStringLiteral("/tmp/salida");
    files.answerFilter = fileFormats()[4].filter();
    control<QToolButton>(QStringLiteral("..."))->click();
    EXPECT_EQ(files.offeredFilter, fileFormats()[2].filter());
    EXPECT_EQ(files.askedFilters.size(), qsizetype(fileFormats().size()));
    EXPECT_EQ(box("archivo")->text(), QStringLiteral("/tmp/salida"));
    ok()->setFocus();
    key(Qt::Key_Return);
    EXPECT_EQ(dialog->result().fileName, QStringLiteral("/tmp/salida.pdf"));
}

} // namespace
