#include "masters/replication/Replicacion.h"

#include "core/Tfdm.h"
#include "core/config/Configuracion.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/messages/MessageService.h"

namespace replicacion {

namespace {

const QString modulo = QStringLiteral("INVENTARIO");
const QString categoria = QStringLiteral("ARTICULOS");

const QString sql_companias = QStringLiteral(
    "select rpco_cod, rpcp_nombre, rpco_servidor"
    "  from replica_compania");
const QString sql_pendiente = QStringLiteral(
    "insert into replica_articulo_estado (rpae_id, arti_cod, rpae_cia, rpae_tipo, rpae_servidor)"
    " values (0, :ARTI_COD, :RPAE_CIA, :RPAE_TIPO, :RPAE_SERVIDOR)");

} // namespace

QString ruta_compania(const QString& servidor, const QString& codigo)
{
    const QChar separador = QLatin1Char('/');
    return servidor + separador + QStringLiteral("datos") + separador + codigo + separador
           + QStringLiteral("norvale.fdb");
}

ServicioReplicacion::ServicioReplicacion(Tfdm& dm, widgets::MessageService& mensajes, QString titulo)
    : dm_(dm), mensajes_(mensajes), titulo_(std::move(titulo))
{
}

ServicioReplicacion::~ServicioReplicacion() = default;

bool ServicioReplicacion::activa() const
{
    return dm_.config().es_si(modulo, categoria, QStringLiteral("REPLICAR CAMBIOS EN ARTICULOS"));
}

std::vector<Compania> ServicioReplicacion::companias()
{
    std::vector<Compania> lista;
    db::Transaction t(*dm_.compania(), db::Transaction::Mode::ReadOnly);
    for (const db::Row& fila : db::queryAll(t, sql_companias))
        lista.push_back({fila[0].toText().trimmed(), fila[1].toText(), fila[2].toText().trimmed()});
    return lista;
}

// The credentials live only in the connection's parameters, never in a
// message: a refused attach is reported by the company's name alone.
bool ServicioReplicacion::conecte(const Compania& compania)
{
    replica_.reset();
    db::ConnectionParams params;
    params.path = ruta_compania(compania.servidor, compania.codigo);
    params.user = dm_.configuracion(modulo, categoria, QStringLiteral("NOMBRE DE USUARIO PARA REPLICACION DE ARTICULOS"));
    params.password = dm_.configuracion(modulo, categoria, QStringLiteral("CLAVE DE USUARIO PARA REPLICACION DE ARTICULOS"));
    params.role = dm_.compania()->params().role;
    try {
        replica_.emplace(db::Database::attach(params));
        return true;
    } catch (const db::Error&) {
        return false;
    }
}

void ServicioReplicacion::registre_pendientes(Tipo tipo, const QStringList& codigos, const Compania& compania)
{
    db::Transaction t(*dm_.compania());
    for (const QString& codigo : codigos)
        db::execute(t, sql_pendiente,
                    {{QStringLiteral("ARTI_COD"), codigo},
                     {QStringLiteral("RPAE_CIA"), compania.codigo},
                     {QStringLiteral("RPAE_TIPO"), QString(QChar::fromLatin1(static_cast<char>(tipo)))},
                     {QStringLiteral("RPAE_SERVIDOR"), compania.servidor}});
    t.commit();
}

void ServicioReplicacion::muestre(const QString& texto)
{
    if (panel)
        panel(texto);
}

void ServicioReplicacion::replique(Tipo tipo, const QStringList& codigos, const Sentencias& sentencias)
{
    if (!activa())
        return;
    struct Oculte {
        ServicioReplicacion& s;
        ~Oculte() { s.muestre(QString()); }
    } oculte{*this};
    for (const Compania& compania : companias()) {
        if (!conecte(compania)) {
            registre_pendientes(tipo, codigos, compania);
            mensajes_.information(titulo_, QStringLiteral("No se pudo entablar la conexión con ") + compania.nombre);
            continue;
        }
        muestre(QStringLiteral("Actualizando información en la compañia ")
                + (panel_con_codigo ? compania.codigo : compania.nombre) + QStringLiteral(" ..."));
        try {
            db::Transaction local(*dm_.compania(), db::Transaction::Mode::ReadOnly);
            db::Transaction remota(*replica_);
            sentencias(local, remota);
            remota.commit();
        } catch (const db::Error&) {
            // Rolled back there: the company is still owed the whole change.
            registre_pendientes(tipo, codigos, compania);
            throw;
        }
    }
}

} // namespace replicacion
