#include "core/lookups/ConsultasPreparadas.h"

#include "platform/db/Database.h"
#include "platform/db/Error.h"

namespace core {

ConsultasPreparadas::ConsultasPreparadas(std::function<db::Database*()> base) : base_(std::move(base)) {}

ConsultasPreparadas::~ConsultasPreparadas() = default;

db::Transaction& ConsultasPreparadas::lectura()
{
    if (lectura_)
        return *lectura_;
    db::Database* base = base_ ? base_() : nullptr;
    if (!base)
        throw db::Error::client(QStringLiteral("No hay conexión con la base de datos de la compañía."));
    return lectura_.emplace(*base, db::Transaction::Mode::ReadOnly);
}

db::Statement& ConsultasPreparadas::preparada(const QString& sql)
{
    auto it = sentencias_.find(sql);
    if (it == sentencias_.end())
        it = sentencias_.emplace(sql, db::Statement(lectura(), sql)).first;
    return it->second;
}

// A failure may leave the transaction unusable (a lost connection): the
// next look-up starts another one.
template <typename Leer>
auto ConsultasPreparadas::lea(const QString& sql, const db::Bindings& valores, Leer leer)
{
    try {
        db::Statement& sentencia = preparada(sql);
        sentencia.clearBindings();
        sentencia.bind(valores);
        return leer(sentencia, *lectura_, sentencia.boundTextsFit());
    } catch (...) {
        lectura_.reset();
        throw;
    }
}

std::optional<db::Row> ConsultasPreparadas::una(const QString& sql, const db::Bindings& valores)
{
    return lea(sql, valores, [](db::Statement& sentencia, db::Transaction& transaccion, bool caben) {
        return caben ? sentencia.execute(transaccion) : std::nullopt;
    });
}

std::vector<db::Row> ConsultasPreparadas::todas(const QString& sql, const db::Bindings& valores)
{
    return lea(sql, valores, [](db::Statement& sentencia, db::Transaction& transaccion, bool caben) {
        std::vector<db::Row> filas;
        if (!caben)
            return filas;
        db::Cursor cursor = sentencia.open(transaccion);
        while (cursor.next())
            filas.push_back(cursor.row());
        return filas;
    });
}

void ConsultasPreparadas::olvide()
{
    sentencias_.clear();
    lectura_.reset();
}

std::optional<db::Row> ConsultasPreparadas::una_vez(db::Database& base, const QString& sql, const db::Bindings& valores)
{
    db::Transaction transaccion(base, db::Transaction::Mode::ReadOnly);
    db::Statement sentencia(transaccion, sql);
    sentencia.bind(valores);
    std::optional<db::Row> fila;
    if (sentencia.boundTextsFit())
        fila = sentencia.execute(transaccion);
    transaccion.commit();
    return fila;
}

} // namespace core
