#pragma once
// The embedded engine locks a database file to one process in its default
// server mode, so the module, the database tool and a second window of the
// suite could not share a company. Before the first client call we point
// the client (FIREBIRD variable) at a root of our own whose firebird.conf asks
// for SuperClassic, where several processes attach the same file; everything
// else in that root links to the system's installation.

#include <QString>

namespace db {

// Prepares the root in `folder` (created if missing) and sets FIREBIRD.
// Returns false, leaving the client's default, when no system installation
// is found or the folder cannot be written. Call once, before any attach.
bool useSharedEmbeddedRoot(const QString& folder);
QString defaultEmbeddedRootFolder();

} // namespace db
