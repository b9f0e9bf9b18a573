#include "tools/dbtool/InstallFolder.h"

#include "tools/dbtool/Location.h"
#include "tools/dbtool/ToolError.h"

#include "core/signin/PasswordScrambler.h"
#include "platform/settings/InstallSettings.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSaveFile>

namespace dbtool {

void installFolder(const QString& folder, const QString& location)
{
    QString error;
    if (!parseLocation(location, &error))
        throw ToolError(ExitCode::BadArgument, error);
    const QString absolute = QDir(folder).absolutePath();
    if (!QDir().mkpath(absolute))
        throw ToolError(ExitCode::BadArgument, QStringLiteral("No se pudo crear la carpeta %1.").arg(absolute));

    // The module reads the whole file and drops its last two bytes.
    QSaveFile cfg(absolute + QStringLiteral("/conexion.cfg"));
    const QByteArray line = location.trimmed().toLocal8Bit() + "\r\n";
    if (!cfg.open(QIODevice::WriteOnly) || cfg.write(line) != line.size() || !cfg.commit())
        throw ToolError(ExitCode::SettingsError, QStringLiteral("No se pudo escribir %1/conexion.cfg.").arg(absolute));

    if (!settings::writeInstallFolder(absolute))
        throw ToolError(ExitCode::SettingsError,
                        QStringLiteral("No se pudo escribir la configuración de la instalación en %1.")
                            .arg(settings::storeDescription()));
    if (!settings::scramblingKeys()) {
        std::array<int, 3> keys{};
        for (int& k : keys)
            k = static_cast<int>(QRandomGenerator::system()->bounded(1, 61));
        if (!settings::writeScramblingKeys(keys))
            throw ToolError(ExitCode::SettingsError,
                            QStringLiteral("No se pudieron guardar las llaves de la clave en %1.")
                                .arg(settings::storeDescription()));
    }
}

QString scrambledPassword(const QString& password)
{
    const auto keys = settings::scramblingKeys();
    if (!keys)
        throw ToolError(ExitCode::SettingsError,
                        QStringLiteral("La instalación no tiene las llaves de la clave (%1); ejecute install primero.")
                            .arg(settings::storeDescription()));
    const auto scrambled = signin::scramble(password, *keys);
    if (!scrambled)
        throw ToolError(ExitCode::BadArgument,
                        QStringLiteral("La clave tiene caracteres que no se pueden pasar en la línea de órdenes."));
    return *scrambled;
}

} // namespace dbtool
