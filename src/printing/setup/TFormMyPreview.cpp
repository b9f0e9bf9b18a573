#include "printing/setup/TFormMyPreview.h"

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

TFormMyPreview::TFormMyPreview(widgets::MessageService& mensajes, const QString& titulo, QWidget* padre,
                               report::FileChooser& archivos)
    : report::PreviewWindow(mensajes, padre, archivos)
{
    setWindowTitle(titulo);
}

void TFormMyPreview::muestre(report::Document paginas)
{
    showDocument(std::move(paginas));
    presente();
}

bool TFormMyPreview::muestre_archivo(const QString& ruta)
{
    const QString titulo = windowTitle();
    if (!openFile(ruta))
        return false;
    setWindowTitle(titulo); // the job's title, not the file's
    presente();
    return true;
}

void TFormMyPreview::presente()
{
    showMaximized();
    activateWindow();
}

void TFormMyPreview::espere()
{
    QPointer<TFormMyPreview> vista(this);
    if (!isVisible())
        return;
    QEventLoop bucle;
    QTimer reloj;
    reloj.setInterval(250);
    QObject::connect(&reloj, &QTimer::timeout, &bucle, [&] {
        if (vista.isNull() || !vista->isVisible())
            bucle.quit();
    });
    reloj.start();
    bucle.exec();
}
