#pragma once
// The error log ERRORES.TXT: one line per error, appended, written before
// the user sees anything, so that the line survives whatever the dialog
// leads to. A line reads date (yyyy/MM/dd), time (the workstation's long
// time format), user code and the raw message, separated by commas.

#include <QDateTime>
#include <QString>

namespace core {

inline constexpr char archivoErrores[] = "ERRORES.TXT";

// The long time format of the workstation without its time-zone name,
// which the log has never carried.
QString formato_hora_larga();

// One line, without its line end. Line breaks inside the message become
// blanks, so that one error is one line.
QString linea_bitacora(const QDateTime& momento, const QString& usuario, const QString& mensaje);

// Line breaks as blanks.
QString en_una_linea(QString texto);

// Appends the line and its line end in one write. False when the file could
// not be written (the caller has nobody left to tell).
bool agregue_a_bitacora(const QString& archivo, const QString& linea);

} // namespace core
