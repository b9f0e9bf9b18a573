#pragma once
// The role through which the module's users reach a database: it holds the
// rights on every procedure and generator of ours, writes the tables the
// module writes and only reads the others (users, access, configuration and
// the other modules' documents), and is granted to
// the users the installation names. Firebird 3 has no default roles, so the
// module names the role when it connects. Nothing goes to PUBLIC.

#include <QString>
#include <QStringList>

namespace db { class Database; }

namespace dbtool {

inline constexpr char moduleRole[] = "NORVALE_COMPRAS";

// Creates the role when missing and grants it the rights on every current
// object (run after each create and upgrade, so new objects are covered).
void refreshRoleRights(db::Database& database);
void grantRoleToUsers(db::Database& database, const QStringList& users);

} // namespace dbtool
