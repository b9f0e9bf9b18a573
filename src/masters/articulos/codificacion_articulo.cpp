#include "masters/articulos/codificacion_articulo.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace codificacion_articulo {

namespace {

// Codes of up to 18 digits fit a BIGINT; the column holds 15 characters.
const QString mayorNumerico = QStringLiteral(R"sql(
    SELECT FIRST 1 CAST(ARTI_COD AS BIGINT)
      FROM ARTICULO
     WHERE ARTI_COD SIMILAR TO '[0-9]{1,15}'
     ORDER BY 1 DESC)sql");

const QString hayArticulos = QStringLiteral(R"sql(
    SELECT FIRST 1 1 FROM ARTICULO)sql");

const QString mayorDelGrupo = QStringLiteral(R"sql(
    SELECT MAX(ARTI_COD) FROM ARTICULO WHERE GRUP_COD = :GRUPO)sql");

const QString existe = QStringLiteral(R"sql(
    SELECT 1 FROM ARTICULO WHERE ARTI_COD = :CODIGO)sql");

constexpr int largoCodigo = 15;

bool ocupado(db::Transaction& tr, const QString& codigo)
{
    return db::queryOne(tr, existe, {{QStringLiteral("CODIGO"), codigo}}).has_value();
}

bool solo_digitos(const QString& texto)
{
    if (texto.isEmpty())
        return false;
    for (const QChar c : texto)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Steps on from `numero` until `formar` gives a code nobody holds, within the
// column's width.
template <typename Formar>
std::optional<QString> primero_libre(db::Transaction& tr, unsigned long long numero, Formar formar)
{
    for (;; ++numero) {
        const QString codigo = formar(numero);
        if (codigo.size() > largoCodigo)
            return std::nullopt;
        if (!ocupado(tr, codigo))
            return codigo;
    }
}

} // namespace

Modo modo(const QString& valorConfiguracion)
{
    if (valorConfiguracion == QStringLiteral("SI"))
        return Modo::Consecutivo;
    if (valorConfiguracion == QStringLiteral("GRUPO"))
        return Modo::PorGrupo;
    return Modo::Manual;
}

QString con_ceros(unsigned long long numero, int digitos)
{
    return QString::number(numero).rightJustified(digitos, u'0');
}

Propuesta consecutivo(db::Database& base)
{
    db::Transaction tr(base, db::Transaction::Mode::ReadOnly);
    const std::optional<db::Row> mayor = db::queryOne(tr, mayorNumerico);
    if (!mayor) {
        if (db::queryOne(tr, hayArticulos))
            return {std::nullopt, true};
        return {QStringLiteral("000001"), false};
    }
    const auto siguiente = static_cast<unsigned long long>((*mayor)[0].toInt()) + 1;
    return {primero_libre(tr, siguiente, [](unsigned long long n) { return con_ceros(n, 6); }), false};
}

Propuesta por_grupo(db::Database& base, const QString& grupo)
{
    if (grupo.isEmpty())
        return {};
    db::Transaction tr(base, db::Transaction::Mode::ReadOnly);
    const std::optional<db::Row> mayor = db::queryOne(tr, mayorDelGrupo, {{QStringLiteral("GRUPO"), grupo}});
    const QString ultimo = mayor && !(*mayor)[0].isNull() ? (*mayor)[0].toText() : QString();
    const auto formar = [&grupo](unsigned long long n) { return grupo + con_ceros(n, 3); };
    if (ultimo.isEmpty())
        return {primero_libre(tr, 1, formar), false};
    const QString cola = ultimo.right(3);
    if (!solo_digitos(cola))
        return {std::nullopt, true};
    return {primero_libre(tr, cola.toULongLong() + 1, formar), false};
}

} // namespace codificacion_articulo
