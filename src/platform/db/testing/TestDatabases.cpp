#include "platform/db/testing/TestDatabases.h"

#include "platform/db/EmbeddedRoot.h"
#include "platform/db/Migrations.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>

#include <mutex>
#include <stdexcept>

namespace db::testdb {

void prepareEmbeddedClient()
{
    static std::once_flag once;
    std::call_once(once, [] { useSharedEmbeddedRoot(defaultEmbeddedRootFolder()); });
}

ScratchFolder::ScratchFolder() : dir_(QDir::tempPath() + QStringLiteral("/norvale-test-XXXXXX"))
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a scratch folder");
}

QString ScratchFolder::path(const QString& name) const { return dir_.filePath(name); }

ConnectionParams embeddedParams(const QString& path)
{
    return ConnectionParams{path, QStringLiteral("SYSDBA"), QString(), QString()};
}

namespace {

Database createScratch(const QString& path)
{
    prepareEmbeddedClient();
    return Database::create(embeddedParams(path));
}

QString scriptsFolder(const QString& kind)
{
    return QStringLiteral(NORVALE_DB_SCRIPTS_DIR) + QLatin1Char('/') + kind;
}

QString scriptsDigest(const QString& folder)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& name : scriptFiles(folder)) {
        QFile f(QDir(folder).filePath(name));
        if (!f.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read a script");
        hash.addData(name.toUtf8());
        hash.addData(f.readAll());
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

} // namespace

ScratchDatabase::ScratchDatabase()
    : path_(folder_.path(QStringLiteral("scratch.fdb"))), db_(createScratch(path_))
{
}

QString copyOfTemplate(const QString& kind, const QString& targetPath)
{
    prepareEmbeddedClient();
    const QString folder = scriptsFolder(kind);
    const QString cache = QDir::tempPath() + QStringLiteral("/norvale-test-templates");
    QDir().mkpath(cache);
    const QString templatePath = cache + QLatin1Char('/') + kind + QLatin1Char('-') + scriptsDigest(folder)
        + QStringLiteral(".fdb");

    QLockFile lock(templatePath + QStringLiteral(".lock"));
    lock.setStaleLockTime(120000);
    if (!lock.lock())
        throw std::runtime_error("cannot lock the template database");
    if (!QFile::exists(templatePath)) {
        const QString building = templatePath + QStringLiteral(".building");
        QFile::remove(building);
        {
            Database db = Database::create(embeddedParams(building));
            Migrations(db).applyPending(folder);
            db.detach();
        }
        if (!QFile::rename(building, templatePath))
            throw std::runtime_error("cannot store the template database");
    }
    QFile::remove(targetPath);
    if (!QFile::copy(templatePath, targetPath))
        throw std::runtime_error("cannot copy the template database");
    QFile(targetPath).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                     | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther);
    return targetPath;
}

ServerSettings serverSettings()
{
    return ServerSettings{qEnvironmentVariable("NORVALE_TEST_SERVER"), qEnvironmentVariable("NORVALE_TEST_SERVER_USER"),
                          qEnvironmentVariable("NORVALE_TEST_SERVER_PASSWORD"),
                          qEnvironmentVariable("NORVALE_TEST_SERVER_FOLDER")};
}

} // namespace db::testdb
