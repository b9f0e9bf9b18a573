#pragma once
// How a failure reads to the user. Server and client-library failures are
// told apart by their Firebird GDS codes and the arguments that come with
// them, never by the English text, which changes with the client version.

#include <QString>

#include <exception>
#include <functional>

namespace db { class Error; }
namespace dataset { class DataError; class RecordSet; }

namespace core {

enum class FallaServidor {
    Otra,
    LlaveDuplicada,       // primary key, unique constraint or unique index
    LlaveForanea,
    Ingreso,              // user or password not accepted
    Archivo,              // the database file or its folder cannot be opened
    ServidorNoResponde,   // the host answers but no server listens on the port
    EquipoNoEncontrado,   // the host itself cannot be reached or resolved
    SinPermiso,           // the user's grants do not cover the operation
    ConexionPerdida,      // an open connection broke: the server died or the network dropped
};

struct ClasificacionFalla {
    FallaServidor falla = FallaServidor::Otra;
    QString dato; // the file of Archivo, the host of the network failures, the object of SinPermiso
};

ClasificacionFalla clasifique(const db::Error& error);

// The message text of any failure, as it goes to the log.
QString mensaje_crudo(const std::exception& error);

// The table word of a provider: its server-side data set is named with a
// one-letter kind prefix ("QFacturas" gives "Facturas"). A provider without
// that name falls back to the table it writes.
QString tabla_del_proveedor(const dataset::RecordSet& proveedor);

// What the user reads when an open connection to the server broke.
QString texto_conexion_perdida();

// A row the server refused while applying a record set's changes.
QString texto_error_grabacion(const db::Error& error, const QString& tabla);

using DescripcionCampo = std::function<QString(const QString& columna)>;
// A record set refused an edit, post or delete.
QString texto_error_cliente(const dataset::DataError& error, const dataset::RecordSet& conjunto,
                            const DescripcionCampo& nombre_campo);

// A failure nothing else handled.
QString texto_error_no_manejado(const std::exception& error);

} // namespace core
