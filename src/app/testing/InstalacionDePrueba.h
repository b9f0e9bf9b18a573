#pragma once
// An installation for the sign-in tests: settings in a private folder,
// conexion.cfg, and the demo's shared and company databases with their
// users, granted the module's role as the database tool does.

#include "platform/db/Statement.h"
#include "platform/db/testing/TestDatabases.h"

#include <QString>
#include <QStringList>

class InstalacionDePrueba {
public:
    // The databases go into `carpetaBases` when given (a folder a test
    // server can open), else into the test's own folder.
    explicit InstalacionDePrueba(const QString& carpetaBases = QString(), const QStringList& otrosUsuarios = {});

    QString carpeta() const { return folder_.root(); }
    QString instalacion() const { return folder_.path(QStringLiteral("norvale")); }
    QString ubicacion() const { return bases_; }
    // The scrambled form of the demo password, as the launcher passes it.
    QString claveCifrada(const QString& clave = QStringLiteral("masterkey")) const;
    // Runs statements on a database of the installation ("compania" or "compartida").
    void ejecute(const QString& base, const QStringList& sentencias) const;
    void ejecute(const QString& base, const QString& sentencia, const db::Bindings& valores) const;

private:
    db::testdb::ScratchFolder folder_;
    QString bases_;
};
