#include "platform/report/ui/PrintOptionsDialog.h"

#include "platform/report/PagedOutput.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace report {

namespace {

int formatIndex(FileFormatKind kind)
{
    const auto& formats = fileFormats();
    const auto it = std::find_if(formats.begin(), formats.end(), [&](const FileFormat& f) { return f.kind == kind; });
    return it == formats.end() ? 0 : int(it - formats.begin());
}

QStringList formatFilters()
{
    QStringList filters;
    for (const FileFormat& format : fileFormats())
        filters << format.filter();
    return filters;
}

} // namespace

std::vector<InstalledPrinter> installedPrinters()
{
    std::vector<InstalledPrinter> printers;
    // Qt does not tell a printer's port; where it is matters as much to
    // the clerk, so the location stands in for it.
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters())
        printers.push_back({info.printerName(), info.location()});
    return printers;
}

PrintOptionsDialog::PrintOptionsDialog(const QString& caption, const PrintOptions& options,
                                       std::vector<InstalledPrinter> printers, QWidget* parent,
                                       FileChooser& files)
    : QDialog(parent), options_(options), result_(options), printers_(std::move(printers)), files_(files)
{
    setWindowTitle(caption);
    result_.cancelled = true;

    auto* printerBox = new QGroupBox(QStringLiteral("Impresora seleccionada"));
    printer_ = new QLabel;
    printer_->setObjectName(QStringLiteral("impresora"));
    printer_->setMinimumWidth(260);
    setup_ = new QPushButton(QStringLiteral("Configurar"));
    auto* printerRow = new QHBoxLayout(printerBox);
    printerRow->addWidget(printer_, 1);
    printerRow->addWidget(setup_);

    auto* optionsBox = new QGroupBox(QStringLiteral("Opciones "));
    copies_ = new QLineEdit;
    copies_->setObjectName(QStringLiteral("copias"));
    copies_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), copies_));
    copies_->setMaxLength(4);
    copies_->setMaximumWidth(60);
    copies_->setAlignment(Qt::AlignRight);
    auto* copiesLabel = new QLabel(QStringLiteral("&Copias"));
    copiesLabel->setBuddy(copies_);
    collate_ = new QCheckBox(QStringLiteral("in&tercalar"));
    duplex_ = new QCheckBox(QStringLiteral("&Duplex"));
    auto* optionsRow = new QHBoxLayout(optionsBox);
    optionsRow->addWidget(copiesLabel);
    optionsRow->addWidget(copies_);
    optionsRow->addSpacing(16);
    optionsRow->addWidget(collate_);
    optionsRow->addWidget(duplex_);
    optionsRow->addStretch(1);

    auto* destinationBox = new QGroupBox(QStringLiteral("Destino del reporte "));
    toPrinter_ = new QRadioButton(QStringLiteral("&Impresora"));
    toPreview_ = new QRadioButton(QStringLiteral("&Vista preliminar"));
    toFile_ = new QRadioButton(QStringLiteral("&Archivo"));
    auto* destinations = new QButtonGroup(this);
    destinations->addButton(toPrinter_);
    destinations->addButton(toPreview_);
    destinations->addButton(toFile_);
    fileName_ = new QLineEdit;
    fileName_->setObjectName(QStringLiteral("archivo"));
    fileName_->setAccessibleName(QStringLiteral("Archivo"));
    browse_ = new QToolButton;
    browse_->setText(QStringLiteral("..."));
    browse_->setToolTip(QStringLiteral("Buscar el archivo"));
    format_ = new QComboBox;
    format_->setObjectName(QStringLiteral("formato"));
    auto* formatLabel = new QLabel(QStringLiteral("Formato:"));
    formatLabel->setBuddy(format_);
    auto* destinationGrid = new QGridLayout(destinationBox);
    destinationGrid->addWidget(toPrinter_, 0, 0, 1, 3);
    destinationGrid->addWidget(toPreview_, 1, 0, 1, 3);
    destinationGrid->addWidget(toFile_, 2, 0);
    destinationGrid->addWidget(fileName_, 2, 1);
    destinationGrid->addWidget(browse_, 2, 2);
    destinationGrid->addWidget(formatLabel, 3, 0, Qt::AlignRight);
    destinationGrid->addWidget(format_, 3, 1, 1, 2);
    destinationGrid->setColumnStretch(1, 1);

    auto* buttons = new QDialogButtonBox;
    ok_ = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(printerBox);
    layout->addWidget(optionsBox);
    layout->addWidget(destinationBox);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    for (const FileFormat& format : fileFormats())
        format_->addItem(format.name);
    format_->setCurrentIndex(formatIndex(options_.format));
    fileName_->setText(options_.fileName);
    showPrinter();

    copies_->setText(QString::number(options_.copies));
    collate_->setChecked(options_.collate);
    duplex_->setChecked(options_.duplex != Duplex::None);
    if (printers_.empty()) {
        toPrinter_->setEnabled(false);
        toFile_->setEnabled(false);
        toPreview_->setEnabled(options_.allowPreview);
        toPreview_->setChecked(options_.allowPreview);
    } else {
        toPrinter_->setEnabled(options_.allowPrinter);
        toPreview_->setEnabled(options_.allowPreview);
        toFile_->setEnabled(options_.allowFile);
        switch (options_.destination) {
        case Destination::Printer: toPrinter_->setChecked(true); break;
        case Destination::Preview: toPreview_->setChecked(true); break;
        case Destination::File: toFile_->setChecked(true); break;
        }
    }
    destinationChosen();

    connect(toPrinter_, &QRadioButton::toggled, this, &PrintOptionsDialog::destinationChosen);
    connect(toPreview_, &QRadioButton::toggled, this, &PrintOptionsDialog::destinationChosen);
    connect(toFile_, &QRadioButton::toggled, this, &PrintOptionsDialog::destinationChosen);
    connect(fileName_, &QLineEdit::textChanged, this, &PrintOptionsDialog::updateOk);
    connect(browse_, &QToolButton::clicked, this, &PrintOptionsDialog::browse);
    connect(setup_, &QPushButton::clicked, this, &PrintOptionsDialog::setupPrinter);

    ok_->setDefault(true);
    ok_->setFocus();
}

void PrintOptionsDialog::showPrinter()
{
    if (printers_.empty()) {
        printer_->setText(QStringLiteral("No hay impresoras instaladas!"));
        return;
    }
    const int index = options_.printerIndex >= 0 && options_.printerIndex < int(printers_.size())
                          ? options_.printerIndex : 0;
    // The default printer is the system's; Qt lists it among the others.
    if (options_.printerIndex < 0) {
        const QString name = QPrinterInfo::defaultPrinterName();
        const auto it = std::find_if(printers_.begin(), printers_.end(),
                                     [&](const InstalledPrinter& p) { return p.name == name; });
        printer_->setText(printerLabel(it == printers_.end() ? printers_[index] : *it));
        return;
    }
    printer_->setText(printerLabel(printers_[index]));
}

void PrintOptionsDialog::destinationChosen()
{
    const bool toFile = toFile_->isChecked();
    const bool toPrinter = toPrinter_->isChecked();
    const bool printers = !printers_.empty();
    fileName_->setEnabled(toFile);
    browse_->setEnabled(toFile);
    format_->setEnabled(toFile);
    setup_->setEnabled(printers && !toFile && options_.allowPrinterSetup);
    copies_->setEnabled(printers && toPrinter && options_.allowCopies);
    collate_->setEnabled(printers && toPrinter && options_.allowCollate);
    duplex_->setEnabled(printers && toPrinter && options_.allowDuplex);
    updateOk();
}

void PrintOptionsDialog::updateOk()
{
    if (toFile_->isChecked())
        ok_->setEnabled(!fileName_->text().trimmed().isEmpty());
    else
        // With no printer and no preview allowed there is nowhere to go.
        ok_->setEnabled(toPrinter_->isChecked() || toPreview_->isChecked());
}

const FileFormat& PrintOptionsDialog::chosenFormat() const
{
    return fileFormats()[std::max(0, format_->currentIndex())];
}

void PrintOptionsDialog::browse()
{
    const QStringList filters = formatFilters();
    QString filter = chosenFormat().filter();
    const QString name = files_.saveFile(this, QStringLiteral("Archivo"), filters, filter);
    if (name.isEmpty())
        return;
    fileName_->setText(name);
    if (const int index = int(filters.indexOf(filter)); index >= 0)
        format_->setCurrentIndex(index);
}

void PrintOptionsDialog::setupPrinter()
{
    QPrinter printer;
    choosePrinter(printer, options_.printerIndex);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const auto it = std::find_if(printers_.begin(), printers_.end(),
                                 [&](const InstalledPrinter& p) { return p.name == printer.printerName(); });
    if (it != printers_.end())
        options_.printerIndex = int(it - printers_.begin());
    copies_->setText(QString::number(printer.copyCount()));
    collate_->setChecked(printer.collateCopies());
    duplex_->setChecked(printer.duplex() != QPrinter::DuplexNone);
    switch (printer.duplex()) {
    case QPrinter::DuplexShortSide: options_.duplex = Duplex::ShortSide; break;
    case QPrinter::DuplexLongSide:
    case QPrinter::DuplexAuto: options_.duplex = Duplex::LongSide; break;
    case QPrinter::DuplexNone: break;
    }
    showPrinter();
}

void PrintOptionsDialog::accept()
{
    if (!ok_->isEnabled())
        return;
    PrintOptions chosen = options_;
    chosen.cancelled = false;
    chosen.nativePrinterData = false;
    if (toFile_->isChecked()) {
        const FileFormat& format = chosenFormat();
        chosen.destination = Destination::File;
        chosen.format = format.kind;
        chosen.fileName = fileNameFor(fileName_->text(), format);
        chosen.nativePrinterData = format.kind == FileFormatKind::NativePrinter;
    } else {
        chosen.destination = toPrinter_->isChecked() ? Destination::Printer : Destination::Preview;
        chosen.fileName.clear();
    }
    if (chosen.allowCopies) {
        bool whole = false;
        const int copies = copies_->text().toInt(&whole);
        if (whole && copies > 0)
            chosen.copies = copies;
    }
    if (chosen.allowCollate)
        chosen.collate = collate_->isChecked();
    if (chosen.allowDuplex) {
        if (!duplex_->isChecked())
            chosen.duplex = Duplex::None;
        else if (chosen.duplex == Duplex::None)
            chosen.duplex = Duplex::LongSide;
    }
    result_ = chosen;
    QDialog::accept();
}

void PrintOptionsDialog::reject()
{
    result_ = options_;
    result_.cancelled = true;
    QDialog::reject();
}

} // namespace report
