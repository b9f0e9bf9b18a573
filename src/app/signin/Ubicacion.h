#pragma once
// Where the databases are: the location comes from the command line or from
// conexion.cfg in the install folder, and the paths are built from it with
// "/" as separator, as the client takes them (a local folder, or
// "server:folder").

#include <QString>

#include <optional>

namespace signin {

inline const QString separador = QStringLiteral("/");

// The location written in a conexion.cfg: its content without the line end
// and blanks that close it. nullopt when the file cannot be read.
std::optional<QString> leaConexionCfg(const QString& carpetaInstalacion);

QString rutaCompania(const QString& ubicacion, const QString& compania);
QString rutaCompartida(const QString& ubicacion);
// The stock-query company: a value holding ':' is a full path already.
QString rutaConsultaExistencias(const QString& ubicacion, const QString& valor);

} // namespace signin
