#pragma once
// The install step: the install folder and the scrambling keys go into the
// installation's settings, and conexion.cfg names the database location.

#include <QString>

namespace dbtool {

// Keeps keys already present (the launcher scrambles with them); draws new
// ones otherwise. Throws ToolError.
void installFolder(const QString& folder, const QString& location);

// The launcher's side of the password scrambling, with the installed keys.
QString scrambledPassword(const QString& password);

} // namespace dbtool
