#include "tools/dbtool/InstallFolder.h"

#include "tools/dbtool/Location.h"
#include "tools/dbtool/ToolError.h"

#include "core/signin/PasswordScrambler.h"
#include "platform/settings/InstallSettings.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSaveFile>

namespace dbtool {

Keys parseKeys(const QByteArray& text)
{
    const QList<QByteArray> parts = text.simplified().split(' ');
    Keys keys{};
    bool valid = parts.size() == 3;
    for (int i = 0; valid && i < 3; ++i) {
        keys[static_cast<size_t>(i)] = parts[i].toInt(&valid);
        valid = valid && keys[static_cast<size_t>(i)] >= 0 && keys[static_cast<size_t>(i)] <= 255;
    }
    if (!valid)
        throw ToolError(ExitCode::BadArgument,
                        QStringLiteral("Las llaves de la clave deben ser tres números enteros de 0 a 255."));
    return keys;
}

void installFolder(const QString& folder, const QString& location, const std::optional<Keys>& keys,
                   bool randomKeys)
{
    if (!keys && !randomKeys && !settings::scramblingKeys())
        throw ToolError(ExitCode::Usage,
                        QStringLiteral("Faltan las llaves de la clave del lanzador: páselas con --keys-file "
                                       "(un archivo, o - para la entrada estándar), o use --random-keys en una "
                                       "instalación de demostración."));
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
    std::optional<Keys> stored = keys;
    if (!stored && !settings::scramblingKeys()) {
        Keys drawn{};
        for (int& k : drawn)
            k = static_cast<int>(QRandomGenerator::system()->bounded(1, 61));
        stored = drawn;
    }
    if (stored) {
        if (!settings::writeScramblingKeys(*stored))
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
