#pragma once
// Writes a file whole or not at all: a crash or a full disk never leaves a
// half-written PDF or snapshot behind under the name the user chose.

#include <QByteArray>
#include <QString>

namespace report {

// Throws report::Error with the reason when the file cannot be written.
void saveWhole(const QString& path, const QByteArray& bytes);

} // namespace report
