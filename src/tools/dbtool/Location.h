#pragma once
// A database location as the module takes it: a local folder (embedded
// engine) or "host:folder" / "host/port:folder" (a Firebird server), and the
// paths of the databases under it.

#include <QString>

#include <optional>

namespace dbtool {

struct Location {
    QString host;   // empty for a local folder
    QString port;   // empty for the default port
    QString folder;

    bool isRemote() const { return !host.isEmpty(); }
    bool isLoopback() const;
    // The text the client takes in front of a file path.
    QString clientPrefix() const;
    QString sharedPath() const;
    QString companyFolder(const QString& company) const;
    QString companyPath(const QString& company) const;
    QString text() const { return clientPrefix() + folder; }
};

// nullopt with `error` filled when the text is not a usable location.
std::optional<Location> parseLocation(const QString& text, QString* error);

// A company code names a folder: exactly three letters or digits.
bool isValidCompanyCode(const QString& code);

} // namespace dbtool
