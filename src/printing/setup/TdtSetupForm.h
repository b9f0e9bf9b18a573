#pragma once
// The print options dialog of every print window: asked once per job, before
// anything is printed, when documents are previewed before printing.

#include "platform/report/ui/PrintOptionsDialog.h"

class TdtSetupForm : public report::PrintOptionsDialog {
    Q_OBJECT
public:
    // titulo: the job's setup title; the print windows give "Opciones".
    TdtSetupForm(const QString& titulo, const report::PrintOptions& opciones, QWidget* padre = nullptr,
                 report::FileChooser& archivos = report::dialogFileChooser());

    // Shows the dialog modally and gives the options chosen; cancelled when
    // the clerk cancels, and then the job prints nothing.
    static report::PrintOptions pregunte(const QString& titulo, const report::PrintOptions& opciones,
                                         QWidget* padre = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
};
