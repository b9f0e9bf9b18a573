#include "platform/db/EmbeddedRoot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <unistd.h>

namespace db {

namespace {

QString systemRoot()
{
    QStringList candidates;
    const QString configured = qEnvironmentVariable("NORVALE_FIREBIRD_SYSTEM_ROOT");
    if (!configured.isEmpty())
        candidates << configured;
    candidates << QStringLiteral("/usr/lib/x86_64-linux-gnu/firebird/3.0")
               << QStringLiteral("/usr/lib/aarch64-linux-gnu/firebird/3.0")
               << QStringLiteral("/usr/lib/firebird/3.0") << QStringLiteral("/opt/firebird");
    for (const QString& c : candidates) {
        if (QFileInfo::exists(c + QStringLiteral("/plugins")) && QFileInfo::exists(c + QStringLiteral("/firebird.msg")))
            return c;
    }
    return QString();
}

} // namespace

QString defaultEmbeddedRootFolder()
{
    return QDir::tempPath() + QStringLiteral("/norvale-firebird-") + QString::number(getuid());
}

bool useSharedEmbeddedRoot(const QString& folder)
{
    const QString system = systemRoot();
    if (system.isEmpty() || !QDir().mkpath(folder))
        return false;
    const QStringList linked = {QStringLiteral("plugins"),       QStringLiteral("intl"),
                                QStringLiteral("lib"),           QStringLiteral("firebird.msg"),
                                QStringLiteral("plugins.conf"),  QStringLiteral("databases.conf"),
                                QStringLiteral("fbtrace.conf")};
    for (const QString& name : linked) {
        const QString target = system + QLatin1Char('/') + name;
        const QString link = folder + QLatin1Char('/') + name;
        if (QFileInfo::exists(target) && !QFileInfo(link).isSymLink())
            QFile::link(target, link);
    }
    const QString confPath = folder + QStringLiteral("/firebird.conf");
    const QByteArray conf = "# Written by the purchasing module: several processes share embedded databases.\n"
                            "ServerMode = SuperClassic\n";
    QFile existing(confPath);
    if (!existing.open(QIODevice::ReadOnly) || existing.readAll() != conf) {
        QSaveFile out(confPath);
        if (!out.open(QIODevice::WriteOnly) || out.write(conf) != conf.size() || !out.commit())
            return false;
    }
    qputenv("FIREBIRD", folder.toLocal8Bit());
    return true;
}

} // namespace db
