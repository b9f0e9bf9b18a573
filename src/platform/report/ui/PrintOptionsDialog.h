#pragma once
// The print options dialog: where a job's pages go (printer, preview or a
// file and its format), which printer, copies, collation and duplex. It
// starts from the job's options and gives them back chosen, or cancelled.

#include "platform/report/ui/FileChooser.h"
#include "platform/report/ui/PrintOptions.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace report {

// The printers of this workstation, in the system's order.
std::vector<InstalledPrinter> installedPrinters();

class PrintOptionsDialog : public QDialog {
    Q_OBJECT
public:
    PrintOptionsDialog(const QString& caption, const PrintOptions& options,
                       std::vector<InstalledPrinter> printers, QWidget* parent = nullptr,
                       FileChooser& files = dialogFileChooser());

    // The job's options as the user left them; cancelled unless accepted.
    PrintOptions result() const { return result_; }

    void accept() override;
    void reject() override;

private:
    void showPrinter();
    void destinationChosen();
    void updateOk();
    void browse();
    void setupPrinter();
    const FileFormat& chosenFormat() const;

    PrintOptions options_;
    PrintOptions result_;
    std::vector<InstalledPrinter> printers_;
    FileChooser& files_;

    QLabel* printer_;
    QPushButton* setup_;
    QLineEdit* copies_;
    QCheckBox* collate_;
    QCheckBox* duplex_;
    QRadioButton* toPrinter_;
    QRadioButton* toPreview_;
    QRadioButton* toFile_;
    QLineEdit* fileName_;
    QToolButton* browse_;
    QComboBox* format_;
    QPushButton* ok_;
};

} // namespace report
