#pragma once
// The password scrambling shared with the suite's launcher. For a text of n
// characters, the character at 1-based position i moves by n + i + K(i)
// modulo 256, K cycling through the installation's three keys (a position
// that is a multiple of 3 takes the third). Characters are byte codes, so
// the texts hold only code points 0..255.

#include <QString>

#include <array>
#include <optional>

namespace signin {

using ScramblingKeys = std::array<int, 3>;

QString unscramble(const QString& scrambled, const ScramblingKeys& keys);
// The launcher's side. Empty optional when the password holds a character
// beyond code 255 or would scramble into a NUL, which no command line carries.
std::optional<QString> scramble(const QString& password, const ScramblingKeys& keys);

} // namespace signin
