#include "core/errors/TextosError.h"

#include "core/config/Conversiones.h"
#include "platform/dataset/DataError.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Error.h"

#include <QStringList>

namespace core {

namespace {

// Secondary codes of a network failure (iberror.h): what the client was
// doing when the request failed.
constexpr std::intptr_t net_connect_err = 335544722;        // "Failed to establish a connection."
constexpr std::intptr_t net_connect_listen_err = 335544723; // "Error while listening for an incoming connection."
// An attachment that was working and broke: the server process died, the
// network dropped or the server closed it.
constexpr std::intptr_t conexionRota[] = {
    335544726, // isc_net_read_err: "Error reading data from the connection."
    335544727, // isc_net_write_err: "Error writing data to the connection."
    335544741, // isc_lost_db_connection: "Connection lost to database"
    335544648, // isc_conn_lost: "Connection lost to pipe server"
    335544856, // isc_att_shutdown: "connection shutdown"
};
constexpr std::intptr_t io_open_err = 335544734;
constexpr std::intptr_t io_access_err = 335544739;
// "no permission for @1 access to @2 @3".
constexpr std::intptr_t no_priv = 335544352;

// The string arguments that follow a code in the status vector, up to the
// next code: "@1", "@2"... of that code's message.
QStringList argumentosDe(const db::Error& error, std::intptr_t code)
{
    QStringList out;
    bool dentro = false;
    for (const db::Error::Argument& a : error.arguments()) {
        if (a.kind == db::Error::Argument::Kind::Gds) {
            if (dentro)
                break;
            dentro = a.number == code;
            continue;
        }
        if (dentro && a.kind == db::Error::Argument::Kind::String)
            out << a.text;
    }
    return out;
}

QString generico(const QString& mensaje)
{
    return QStringLiteral("Se presento el siguiente error: ") + mensaje;
}

// The server names the operation, the kind of object and the object
// ("SELECT", "TABLE", "CONFIGURACION").
QString sinPermiso(const db::Error& error)
{
    const QStringList args = argumentosDe(error, no_priv);
    const QString operacion = args.value(0);
    const QString tipo = args.value(1);
    struct Verbo { const char* operacion; const char* texto; };
    static const Verbo verbos[] = {
        {"SELECT", "consultar"},
        {"INSERT", "insertar en"},
        {"UPDATE", "modificar"},
        {"DELETE", "borrar en"},
        {"EXECUTE", "ejecutar"},
        {"REFERENCES", "hacer referencia a"},
        {"USAGE", "usar"},
    };
    struct Objeto { const char* tipo; const char* texto; };
    static const Objeto objetos[] = {
        {"TABLE", "la tabla"},
        {"VIEW", "la vista"},
        {"PROCEDURE", "el procedimiento"},
        {"FUNCTION", "la función"},
        {"COLUMN", "la columna"},
        {"GENERATOR", "el generador"},
        {"SEQUENCE", "el generador"},
        {"DATABASE", "la base de datos"},
        {"PACKAGE", "el paquete"},
    };
    QString verbo = operacion.toLower();
    for (const Verbo& v : verbos)
        if (operacion.compare(QLatin1String(v.operacion), Qt::CaseInsensitive) == 0)
            verbo = QString::fromUtf8(v.texto);
    QString objeto = tipo.toLower();
    for (const Objeto& o : objetos)
        if (tipo.compare(QLatin1String(o.tipo), Qt::CaseInsensitive) == 0)
            objeto = QString::fromUtf8(o.texto);
    return QStringLiteral("El usuario no tiene permiso para %1 %2 %3.").arg(verbo, objeto, args.value(2));
}

} // namespace

ClasificacionFalla clasifique(const db::Error& error)
{
    if (error.hasCode(db::gds::unique_key_violation) || error.hasCode(db::gds::no_dup))
        return {FallaServidor::LlaveDuplicada, {}};
    if (error.hasCode(db::gds::foreign_key))
        return {FallaServidor::LlaveForanea, {}};
    if (error.hasCode(db::gds::login))
        return {FallaServidor::Ingreso, {}};
    if (error.hasCode(no_priv))
        return {FallaServidor::SinPermiso, argumentosDe(error, no_priv).value(2)};
    if (error.hasCode(db::gds::io_error) || error.hasCode(io_open_err) || error.hasCode(io_access_err)) {
        // "I/O error during "open" operation for file "@2"": the file is the last argument.
        const QStringList args = argumentosDe(error, db::gds::io_error);
        return {FallaServidor::Archivo, args.isEmpty() ? QString() : args.back()};
    }
    for (const std::intptr_t code : conexionRota)
        if (error.hasCode(code))
            return {FallaServidor::ConexionPerdida, {}};
    if (error.hasCode(db::gds::network_error)) {
        const QStringList args = argumentosDe(error, db::gds::network_error);
        const QString host = args.isEmpty() ? QString() : args.front();
        if (error.hasCode(net_connect_err) || error.hasCode(net_connect_listen_err))
            return {FallaServidor::ServidorNoResponde, host};
        return {FallaServidor::EquipoNoEncontrado, host};
    }
    return {};
}

QString mensaje_crudo(const std::exception& error)
{
    if (const auto* e = dynamic_cast<const db::Error*>(&error))
        return e->text();
    if (const auto* e = dynamic_cast<const dataset::DataError*>(&error))
        return e->message();
    if (const auto* e = dynamic_cast<const ErrorConversion*>(&error))
        return e->texto();
    return QString::fromUtf8(error.what());
}

QString tabla_del_proveedor(const dataset::RecordSet& proveedor)
{
    if (!proveedor.sourceName().isEmpty())
        return proveedor.sourceName().mid(1);
    return proveedor.updateTable();
}

QString texto_conexion_perdida()
{
    return QStringLiteral("Se perdió la conexión con el servidor de la base de datos. "
                          "Verifique la red o el servidor y vuelva a intentarlo.");
}

QString texto_error_grabacion(const db::Error& error, const QString& tabla)
{
    switch (clasifique(error).falla) {
    case FallaServidor::ConexionPerdida:
        return texto_conexion_perdida();
    case FallaServidor::LlaveDuplicada:
        return QStringLiteral("Ya existe el registro en la tabla ") + tabla;
    case FallaServidor::LlaveForanea:
        return QStringLiteral("Está borrando o insertando un registro en la tabla ") + tabla
               + QStringLiteral(" que tiene una relación con otra tabla.");
    case FallaServidor::SinPermiso:
        return sinPermiso(error);
    default:
        return error.text();
    }
}

QString texto_error_cliente(const dataset::DataError& error, const dataset::RecordSet& conjunto,
                            const DescripcionCampo& nombre_campo)
{
    using Kind = dataset::DataError::Kind;
    switch (error.kind()) {
    case Kind::MasterHasDetails:
        return QStringLiteral("Error. Borre antes los detalles dependientes del registro.");
    case Kind::RequiredFieldsEmpty: {
        QStringList descripciones;
        for (const QString& campo : error.fields())
            descripciones << nombre_campo(campo);
        return QStringLiteral("Los campos ") + descripciones.join(QStringLiteral(", ")) + QStringLiteral(" son obligatorios.");
    }
    case Kind::KeyViolation: {
        QString texto = QStringLiteral("Ya existe un registro con el mismo ");
        const QStringList campos = error.fields().isEmpty() ? conjunto.keyFields() : error.fields();
        for (const QString& campo : campos)
            texto += nombre_campo(campo) + u' ';
        return texto;
    }
    default:
        return error.message();
    }
}

QString texto_error_no_manejado(const std::exception& error)
{
    const auto* servidor = dynamic_cast<const db::Error*>(&error);
    // Only what the database client reports is translated; the program's own
    // failures are shown as they read.
    if (!servidor || servidor->isClientError())
        return generico(mensaje_crudo(error));
    const ClasificacionFalla c = clasifique(*servidor);
    switch (c.falla) {
    case FallaServidor::Ingreso:
        return QStringLiteral("El nombre de Usuario o la clave son incorrectas.");
    case FallaServidor::Archivo:
        return QStringLiteral("No se encontró el archivo o la ruta ") + c.dato;
    case FallaServidor::EquipoNoEncontrado:
        return QStringLiteral("No se encontró el equipo servidor con nombre ") + c.dato;
    case FallaServidor::ServidorNoResponde:
        return QStringLiteral("No se encontró el servidor Interbase/Firebird. Verifique Servidor en panel de control y puerto TCP 3050.");
    case FallaServidor::SinPermiso:
        return sinPermiso(*servidor);
    case FallaServidor::ConexionPerdida:
        return texto_conexion_perdida();
    default:
        return generico(servidor->text());
    }
}

} // namespace core
