#include "platform/settings/InstallSettings.h"

#include <QSettings>

namespace settings {

namespace {

const char* const keyNames[3] = {"ClaveK1", "ClaveK2", "ClaveK3"};

QSettings store()
{
#ifdef Q_OS_WIN
    return QSettings(QStringLiteral("HKEY_LOCAL_MACHINE\\Software\\Orvik\\Norvale2009"), QSettings::NativeFormat);
#else
    return QSettings(QSettings::NativeFormat, QSettings::SystemScope, QStringLiteral("Orvik"),
                     QStringLiteral("Norvale2009"));
#endif
}

} // namespace

QString installFolder()
{
    return store().value(QLatin1String(installValueName)).toString();
}

std::optional<std::array<int, 3>> scramblingKeys()
{
    QSettings s = store();
    std::array<int, 3> keys{};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        keys[static_cast<size_t>(i)] = s.value(QLatin1String(keyNames[i])).toString().toInt(&ok);
        if (!ok)
            return std::nullopt;
    }
    return keys;
}

bool writeInstallFolder(const QString& folder)
{
    QSettings s = store();
    s.setValue(QLatin1String(installValueName), folder);
    s.sync();
    return s.status() == QSettings::NoError && s.isWritable();
}

bool writeScramblingKeys(const std::array<int, 3>& keys)
{
    QSettings s = store();
    for (int i = 0; i < 3; ++i)
        s.setValue(QLatin1String(keyNames[i]), keys[static_cast<size_t>(i)]);
    s.sync();
    return s.status() == QSettings::NoError && s.isWritable();
}

QString storeDescription()
{
    return store().fileName();
}

} // namespace settings
