#include "core/procedures/Procedimientos.h"

#include "platform/db/Error.h"
#include "platform/db/Procedures.h"
#include "platform/db/Transaction.h"

#include <limits>

namespace core {

db::Row ejecute_procedimiento(db::Database& compania, const QString& nombre,
                              const std::vector<db::Value>& entradas)
{
    db::Transaction transaccion(compania);
    db::Row salidas = db::executeProcedure(transaccion, nombre, entradas);
    transaccion.commit();
    return salidas;
}

std::vector<db::Row> consulte_procedimiento(db::Database& compania, const QString& nombre,
                                            const std::vector<db::Value>& entradas)
{
    db::Transaction transaccion(compania);
    std::vector<db::Row> filas = db::selectProcedureRows(transaccion, nombre, entradas);
    transaccion.commit();
    return filas;
}

QString procedimiento_identificador(TipoIdentificador tipo)
{
    switch (tipo) {
    case TipoIdentificador::Compras: return QStringLiteral("CAMBIE_ID_COMPRAS");
    case TipoIdentificador::RemiProv: return QStringLiteral("CAMBIE_ID_REMIPROV");
    case TipoIdentificador::OrdenComp: return QStringLiteral("CAMBIE_ID_ORDENCOMP");
    case TipoIdentificador::DevolProv: return QStringLiteral("CAMBIE_ID_DEVOLPROV");
    case TipoIdentificador::CotiComp: return QStringLiteral("CAMBIE_ID_COTICOMP");
    case TipoIdentificador::ApliProv: return QStringLiteral("CAMBIE_ID_APLIPROV");
    case TipoIdentificador::Egreso: return QStringLiteral("CAMBIE_ID_EGRESO");
    case TipoIdentificador::InterCompra: return QStringLiteral("CAMBIE_ID_INTERCOMPRA");
    case TipoIdentificador::Cons: return QStringLiteral("CAMBIE_ID_CONS");
    }
    return QString();
}

std::optional<TipoIdentificador> identificador_del_tipo(int tido_cod)
{
    switch (tido_cod) {
    case 21: return TipoIdentificador::Compras;
    case 22: return TipoIdentificador::RemiProv;
    case 23: return TipoIdentificador::OrdenComp;
    case 24: return TipoIdentificador::DevolProv;
    case 25: return TipoIdentificador::CotiComp;
    case 53: return TipoIdentificador::ApliProv;
    case 62: return TipoIdentificador::Egreso;
    default: return std::nullopt;
    }
}

int cambie_id(db::Database& compania, TipoIdentificador tipo)
{
    const QString nombre = procedimiento_identificador(tipo);
    const db::Row salidas = ejecute_procedimiento(compania, nombre);
    const db::Value& id = salidas.value(u"ID");
    // A caller writes the value straight into a new row's key; 0 would turn
    // the row into a leftover of an interrupted save.
    if (id.isNull() || id.toInt() <= 0 || id.toInt() > std::numeric_limits<int>::max())
        throw db::Error::client(nombre + QStringLiteral(" no devolvió un identificador válido."));
    return static_cast<int>(id.toInt());
}

} // namespace core
