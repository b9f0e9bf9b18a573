#pragma once
// The install step: the install folder and the scrambling keys go into the
// installation's settings, and conexion.cfg names the database location.

#include <QString>

#include <array>
#include <optional>

namespace dbtool {

using Keys = std::array<int, 3>;

// The keys given are stored (they must be the launcher's); without them the
// keys already present are kept, and new random ones are drawn only when
// `randomKeys` (a demonstration, where the tool itself plays the launcher).
// Throws ToolError.
void installFolder(const QString& folder, const QString& location, const std::optional<Keys>& keys,
                   bool randomKeys);

// Three whole numbers from 0 to 255, separated by blanks or line ends, as
// a keys file holds them. Throws ToolError.
Keys parseKeys(const QByteArray& text);

// The launcher's side of the password scrambling, with the installed keys.
QString scrambledPassword(const QString& password);

} // namespace dbtool
