#pragma once
// Real Firebird databases for tests: empty scratch databases, and company or
// shared databases built from db/ once per set of scripts and copied per test.

#include "platform/db/Database.h"

#include <QString>
#include <QTemporaryDir>

namespace db::testdb {

// Points the client at the shared embedded root; every fixture calls it.
void prepareEmbeddedClient();

class ScratchFolder {
public:
    ScratchFolder();
    QString path(const QString& name) const;
    QString root() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

ConnectionParams embeddedParams(const QString& path);

// A new empty database in its own folder, dropped with the folder.
class ScratchDatabase {
public:
    ScratchDatabase();
    Database& db() { return db_; }
    QString path() const { return path_; }

private:
    ScratchFolder folder_;
    QString path_;
    Database db_;
};

// A copy of a database built from the scripts of db/<kind> ("company" or
// "shared"). The template is built once per content of the scripts and kept
// under the build folder, so each test only pays for a file copy.
QString copyOfTemplate(const QString& kind, const QString& targetPath);

// Settings of the loopback server used by the tests labelled "server"; the
// test script exports them. Empty host when no server was started.
struct ServerSettings {
    QString host;
    QString user;
    QString password;
    QString folder; // where the server may create databases
};
ServerSettings serverSettings();

} // namespace db::testdb
