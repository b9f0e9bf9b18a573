// compras: the purchasing module, launched by the suite's main module as
// compras ENTRADA <user> <company> <scrambled password> [<location>].

#include "app/Aplicacion.h"
#include "app/ConsoleMessageService.h"
#include "app/FinPorSenal.h"
#include "app/GuionArranque.h"
#include "app/Tfacercade.h"
#include "app/Tfprincipal.h"
#include "app/modules/ModulosDatos.h"
#include "platform/db/EmbeddedRoot.h"
#include "platform/widgets/messages/QtMessageService.h"

#include <QScreen>

#include <cstdio>
#include <memory>

namespace {

bool hayPantalla()
{
#ifdef Q_OS_LINUX
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

} // namespace

int main(int argc, char** argv)
{
    if (!hayPantalla()) {
        std::fprintf(stderr, "No hay una pantalla disponible (DISPLAY vacío): el módulo de compras necesita una.\n");
        return 1;
    }
    // Before any thread exists, so that each inherits it.
    FinPorSenal::bloquee();
    // Before the first database call: several processes share an embedded company.
    db::useSharedEmbeddedRoot(db::defaultEmbeddedRootFolder());

    Aplicacion app(argc, argv);
    app.setWindowIcon(Tfacercade::icono());

    std::unique_ptr<widgets::MessageService> mensajes;
    if (qEnvironmentVariable("NORVALE_MENSAJES") == QLatin1String("consola"))
        mensajes = std::make_unique<ConsoleMessageService>();
    else
        mensajes = std::make_unique<widgets::QtMessageService>();

    // The data modules, in their fixed order, then the main window.
    ModulosDatos modulos(*mensajes, [&app](Tfdm& dm) {
        app.al_fallar = [&dm](const std::exception& e) { dm.ENoManejada(e); };
        (new Tfacercade)->muestre(); // frees itself
    });
    Tfprincipal principal(modulos.contexto, app.arguments().mid(1));
    // The windows go with the main window and the connections with the data
    // modules, as after closing it; nothing asks, not even an open dialog,
    // whose loop ends with the application's.
    FinPorSenal fin([] {
        for (QWidget* ventana : QApplication::topLevelWidgets())
            ventana->hide();
        QApplication::exit(0);
    });
    principal.al_ingresar = [&principal] { siga_guion_arranque(principal); };
    // Without a window manager "maximised" means nothing: take the screen.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        principal.resize(pantalla->availableGeometry().size());
    principal.showMaximized();
    return app.exec();
}
