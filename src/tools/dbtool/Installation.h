#pragma once
// The installation's databases at one location: the shared database
// (datos/general.fdb) and one database per company (datos/CCC/norvale.fdb),
// created and upgraded from the script folders of db/.

#include "tools/dbtool/Location.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace db { class Database; }

namespace dbtool {

struct Credentials {
    QString user;
    QString password;
};

struct UpgradeResult {
    QString database;     // path as the client takes it
    QStringList applied;  // script names, empty when it was up to date
};

class Installation {
public:
    using Say = std::function<void(const QString&)>;

    Installation(Location location, Credentials credentials, QString scriptsRoot, Say say);

    void createShared();
    void createCompany(const QString& company);
    // The shared database and the given companies (all companies found under
    // a local location when none is given).
    std::vector<UpgradeResult> upgrade(const QStringList& companies);
    // A new installation with the demo company 001 and its rows.
    void createDemo();
    void grant(const QString& company, const QStringList& users);
    // Creates the server user or changes its password (Srp), as the server's
    // administrator, and grants it the module's role in the shared database
    // and the company's. Only on a server location.
    void serverUser(const QString& company, const QString& user, const QString& password);

    static QString demoCompany() { return QStringLiteral("001"); }

private:
    db::Database open(const QString& path);
    db::Database createDatabase(const QString& path, const QString& localFolder);
    UpgradeResult applyScripts(db::Database& database, const QString& path, const QString& folder,
                               const QString& recordPrefix = QString());
    void requireCompanyCode(const QString& company) const;
    QStringList localCompanies() const;

    Location location_;
    Credentials credentials_;
    QString scriptsRoot_;
    Say say_;
};

} // namespace dbtool
