// norvale-print-shots <folder>: leaves opciones.png and
// opciones-sin-impresora.png (the print options dialog) and vista-previa.png
// (the preview of a sample two-page job) in the folder. Run under xvfb-run so the pictures look as on a desk.
#include "platform/report/ui/PreviewWindow.h"
#include "platform/report/ui/PrintOptionsDialog.h"
#include "platform/widgets/messages/QtMessageService.h"
#include "platform/widgets/window/Skin.h"
#include "tools/printshots/SampleJob.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>

#include <cstdio>

namespace {

bool picture(QWidget& window, const QString& path)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    QPixmap shot = screen ? screen->grabWindow(0) : QPixmap();
    if (shot.isNull())
        shot = window.grab();
    return shot.save(path);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Compras"));
    if (argc != 2) {
        std::fprintf(stderr, "uso: norvale-print-shots <carpeta>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    widgets::applySkin(widgets::Skin{80, 0});
    widgets::QtMessageService messages;

    // The dialog on a workstation with one printer (a sample one when this
    // machine has none) and on one without printers.
    std::vector<report::InstalledPrinter> printers = report::installedPrinters();
    if (printers.empty())
        printers.push_back({QStringLiteral("Epson LX-350"), QStringLiteral("LPT1:")});
    auto* withPrinter = new report::PrintOptionsDialog(QStringLiteral("Opciones"), {}, printers);
    auto* without = new report::PrintOptionsDialog(QStringLiteral("Opciones"), {}, {});
    auto* preview = new report::PreviewWindow(messages);
    preview->setWindowTitle(QStringLiteral("Orden de compra No. OC01-000231"));
    preview->showDocument(sampleJob());
    preview->setZoom(60);

    bool ok = true;
    const auto take = [&](QWidget* window, const char* name) {
        ok = picture(*window, folder.filePath(QString::fromLatin1(name))) && ok;
        window->hide();
    };
    withPrinter->show();
    QTimer::singleShot(400, [&] {
        take(withPrinter, "opciones.png");
        without->show();
    });
    QTimer::singleShot(800, [&] {
        take(without, "opciones-sin-impresora.png");
        // No window manager maximises under xvfb: the screen's size stands in.
        if (QScreen* screen = QGuiApplication::primaryScreen())
            preview->setGeometry(screen->availableGeometry());
        preview->showMaximized();
    });
    QTimer::singleShot(1400, [&] {
        take(preview, "vista-previa.png");
        QApplication::exit(ok ? 0 : 1);
    });
    return app.exec();
}
