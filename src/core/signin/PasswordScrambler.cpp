#include "core/signin/PasswordScrambler.h"

namespace signin {

namespace {

int shift(int length, int position, const ScramblingKeys& keys)
{
    const int key = keys[static_cast<size_t>((position % 3 + 2) % 3)]; // 1 → K1, 2 → K2, 0 → K3
    return length + position + key;
}

int modulo256(int v) { return ((v % 256) + 256) % 256; }

} // namespace

QString unscramble(const QString& scrambled, const ScramblingKeys& keys)
{
    const int n = static_cast<int>(scrambled.size());
    QString plain(n, QChar());
    for (int i = 1; i <= n; ++i)
        plain[i - 1] = QChar(modulo256(scrambled[i - 1].unicode() - shift(n, i, keys)));
    return plain;
}

std::optional<QString> scramble(const QString& password, const ScramblingKeys& keys)
{
    const int n = static_cast<int>(password.size());
    QString out(n, QChar());
    for (int i = 1; i <= n; ++i) {
        const int code = password[i - 1].unicode();
        if (code > 255)
            return std::nullopt;
        const int scrambled = modulo256(code + shift(n, i, keys));
        if (scrambled == 0)
            return std::nullopt;
        out[i - 1] = QChar(scrambled);
    }
    return out;
}

} // namespace signin
