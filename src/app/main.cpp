// compras: the purchasing module, launched by the suite's main module as
// compras ENTRADA <user> <company> <scrambled password> [<location>].

#include "app/Aplicacion.h"
#include "app/ConsoleMessageService.h"
#include "app/Tfacercade.h"
#include "app/Tfprincipal.h"
#include "app/navegacion/Navegador.h"
#include "app/navegacion/Rutas.h"
#include "accounting/Tfdmcnt.h"
#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "core/modules/Tfdmcar.h"
#include "core/modules/Tfdmcja.h"
#include "core/modules/Tfdmfact.h"
#include "core/modules/TfdmInv.h"
#include "masters/TfdmArt.h"
#include "masters/Tfdmter.h"
#include "core/modules/Tfdmcxp.h"
#include "platform/db/EmbeddedRoot.h"
#include "platform/widgets/messages/QtMessageService.h"
#include "purchasing/Tfdmcmp.h"

#include <QScreen>
#include <QTimer>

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
    Tfdm dm(*mensajes);
    app.alFallar = [&dm](const std::exception& e) { dm.ENoManejada(e); };
    auto* splash = new Tfacercade;
    splash->muestre();
    Tfdmcmp dmcmp;
    Tfdmfact dmfact;
    Tfdmter dmter(dm);
    TfdmArt dmart{dm};
    TfdmInv dminv;
    Tfdmcnt dmcnt;
    Tfdmcxp dmcxp;
    Tfdmcja dmcja;
    Tfdmcar dmcar;
    Contexto contexto{dm, dmcmp, dmfact, dmter, dmart, dminv, dmcnt, dmcxp, dmcja, dmcar, *mensajes};

    Tfprincipal principal(contexto, app.arguments().mid(1));
    // For scripts: NORVALE_ABRIR=<route> opens a route right after signing
    // in (see navegacion/Rutas.cpp for the names); NORVALE_CAPTURA=<file.png>
    // then leaves a picture of the main window and ends;
    // NORVALE_SALIR_TRAS_INGRESO=1 ends right after signing in.
    const QString abrir = qEnvironmentVariable("NORVALE_ABRIR");
    const QString captura = qEnvironmentVariable("NORVALE_CAPTURA");
    const bool salir = qEnvironmentVariable("NORVALE_SALIR_TRAS_INGRESO") == QLatin1String("1");
    if (!abrir.isEmpty() || !captura.isEmpty() || salir) {
        principal.alIngresar = [&principal, abrir, captura, salir] {
            if (!abrir.isEmpty() && !navegacion::ruta(abrir))
                std::fprintf(stderr, "NORVALE_ABRIR: no hay una ruta %s\n", qPrintable(abrir));
            else if (!abrir.isEmpty())
                principal.navegador().abra(abrir);
            if (!captura.isEmpty()) {
                QTimer::singleShot(400, &principal, [&principal, captura] {
                    QApplication::exit(principal.grab().save(captura) ? 0 : 1);
                });
            } else if (salir) {
                QTimer::singleShot(0, [] { QApplication::exit(0); });
            }
        };
    }
    // Without a window manager "maximised" means nothing: take the screen.
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        principal.resize(pantalla->availableGeometry().size());
    principal.showMaximized();
    return app.exec();
}
