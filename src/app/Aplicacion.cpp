#include "app/Aplicacion.h"

#include "platform/dataset/DataError.h"
#include "platform/widgets/window/Skin.h"

#include <cstdio>

Aplicacion::Aplicacion(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Compras Norvale"));
    widgets::applySkin(widgets::Skin{80, 0});
}

bool Aplicacion::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const dataset::Abort&) {
        // A silent cancel that climbed to the top is still only a cancel.
    } catch (const std::exception& e) {
        if (al_fallar)
            al_fallar(e);
        else
            std::fprintf(stderr, "%s\n", e.what());
    } catch (...) {
        const std::runtime_error desconocido("Error desconocido");
        if (al_fallar)
            al_fallar(desconocido);
    }
    return false;
}
