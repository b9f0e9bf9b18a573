#pragma once
// The installation's settings: the install folder and the keys of the
// password scrambling shared with the suite's launcher. On Windows they are
// values of the registry key HKEY_LOCAL_MACHINE\Software\Orvik\Norvale2009;
// elsewhere the same key and value names live in the system-scope settings
// file Orvik/Norvale2009.conf (XDG_CONFIG_DIRS may redirect it). Every read
// goes to the store anew: an installer may change them while we run.

#include <QString>

#include <array>
#include <optional>

namespace settings {

inline constexpr char installValueName[] = "Directorio";

// Empty when the value is absent.
QString installFolder();
// The three scrambling keys, when all three are present and numeric.
std::optional<std::array<int, 3>> scramblingKeys();

// Installation side: writes the values (needs write access to the store).
// Returns false when the store could not be written.
bool writeInstallFolder(const QString& folder);
bool writeScramblingKeys(const std::array<int, 3>& keys);

// Where the values are kept, for messages.
QString storeDescription();

} // namespace settings
