#include "app/Aplicacion.h"

#include "platform/dataset/DataError.h"
#include "platform/widgets/window/Skin.h"

#include <QLibraryInfo>
#include <QLocale>

#include <cstdio>

Aplicacion::Aplicacion(int& argc, char** argv, const QString& traducciones) : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Compras Norvale"));
    // Dates the module writes itself keep yyyy/mm/dd; the locale gives the
    // calendar's and the print dialog's names.
    const QLocale colombia(QLocale::Spanish, QLocale::Colombia);
    QLocale::setDefault(colombia);
    if (qtbase_.load(colombia, QStringLiteral("qtbase"), QStringLiteral("_"), traducciones))
        installTranslator(&qtbase_);
    widgets::applySkin(widgets::Skin{80, 0});
}

QString Aplicacion::carpetaTraducciones()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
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
