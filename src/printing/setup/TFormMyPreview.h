#pragma once
// The preview of the print windows: maximised, captioned with the job's
// title, and waited for by the window that printed.

#include "platform/report/ui/PreviewWindow.h"

class TFormMyPreview : public report::PreviewWindow {
    Q_OBJECT
public:
    TFormMyPreview(widgets::MessageService& mensajes, const QString& titulo, QWidget* padre = nullptr,
                   report::FileChooser& archivos = report::dialogFileChooser());

    // The job's pages, from memory.
    void muestre(report::Document paginas);
    // The job's pages from the snapshot file it was printed to; a damaged
    // file is refused with its message. False when refused.
    bool muestre_archivo(const QString& ruta);

    // Returns once the preview is closed, looking every 250 ms, the program
    // answering the clerk meanwhile. The window frees itself when closed.
    void espere();

private:
    void presente();
};
