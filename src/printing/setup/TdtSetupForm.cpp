#include "printing/setup/TdtSetupForm.h"

#include <QScreen>
#include <QShowEvent>

TdtSetupForm::TdtSetupForm(const QString& titulo, const report::PrintOptions& opciones, QWidget* padre,
                           report::FileChooser& archivos)
    : report::PrintOptionsDialog(titulo, opciones, report::installedPrinters(), padre, archivos)
{
}

report::PrintOptions TdtSetupForm::pregunte(const QString& titulo, const report::PrintOptions& opciones,
                                            QWidget* padre)
{
    TdtSetupForm dialogo(titulo, opciones, padre);
    dialogo.exec();
    return dialogo.result();
}

// Centred on the screen, not on the print window that asked.
void TdtSetupForm::showEvent(QShowEvent* event)
{
    report::PrintOptionsDialog::showEvent(event);
    if (event->spontaneous())
        return;
    if (QScreen* pantalla = screen()) {
        QRect marco = frameGeometry();
        marco.moveCenter(pantalla->availableGeometry().center());
        move(marco.topLeft());
    }
}
