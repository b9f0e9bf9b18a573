#include "core/numbering/Numeracion.h"

#include "core/numbering/TiposDocumento.h"
#include "platform/dataset/Field.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Identifier.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/handover/Slot.h"
#include "platform/widgets/messages/MessageService.h"

#include <QCoreApplication>

#include <algorithm>

namespace core::numeracion {

namespace {

const QString prefijoPredeterminado = QStringLiteral(R"sql(
    SELECT PREF_ACTIVO
      FROM PREFIJOS
     WHERE PREF_PRE = '0000'
       AND TIDO_COD = :TIPO)sql");

const QString insertePrefijoPredeterminado = QStringLiteral(R"sql(
    INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_AUTO, PREF_ACTUAL, PREF_IVAINC, PREF_ACTIVO)
    VALUES (:TIPO, '0000', 'N', '000001', 'N', 'S'))sql");

const QString activePrefijoPredeterminado = QStringLiteral(R"sql(
    UPDATE PREFIJOS
       SET PREF_ACTIVO = 'S'
     WHERE PREF_PRE = '0000'
       AND TIDO_COD = :TIPO)sql");

const QString nombreCorto = QStringLiteral(R"sql(
    SELECT TIDO_NOMCORTO
      FROM TIPO_DOCUMENTO
     WHERE TIDO_COD = :TIPO)sql");

// Texts wider than these cannot be in any prefix or number column; the casts
// let a longer prefix or number be compared (and not found) instead of
// failing as a truncation.
constexpr int anchoPrefijo = 20;
constexpr int anchoNumero = 40;

QString porNumero(const TipoDocumento& t)
{
    QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = CAST(:PREFIJO AS VARCHAR(%5)) AND %4 = CAST(:NUMERO AS VARCHAR(%6))")
                      .arg(db::checkedIdentifier(QString::fromLatin1(t.identificador)),
                           db::checkedIdentifier(QString::fromLatin1(t.tabla)),
                           db::checkedIdentifier(QString::fromLatin1(t.prefijo)),
                           db::checkedIdentifier(QString::fromLatin1(t.numero)))
                      .arg(anchoPrefijo)
                      .arg(anchoNumero);
    if (t.varios_tipos)
        sql += QStringLiteral(" AND TIDO_COD = :TIPO");
    return sql;
}

QString porIdentificador(const TipoDocumento& t)
{
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = :ID")
                      .arg(db::checkedIdentifier(QString::fromLatin1(t.prefijo)),
                           db::checkedIdentifier(QString::fromLatin1(t.numero)),
                           db::checkedIdentifier(QString::fromLatin1(t.tabla)),
                           db::checkedIdentifier(QString::fromLatin1(t.identificador)));
    if (t.varios_tipos)
        sql += QStringLiteral(" AND TIDO_COD = :TIPO");
    return sql;
}

QString rellene(const QString& numero, int ancho)
{
    return numero.size() >= ancho ? numero : QString(ancho - numero.size(), u'0') + numero;
}

} // namespace

QString complete_numero(const QString& numero) { return rellene(numero, 6); }
QString complete_numero3(const QString& numero) { return rellene(numero, 3); }

bool es_numero(const QString& numero)
{
    return std::all_of(numero.begin(), numero.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

TipoDesconocido::TipoDesconocido(int tipo)
    : std::invalid_argument(QStringLiteral("El tipo de documento %1 no tiene numeración.").arg(tipo).toStdString())
    , tipo_(tipo)
{
}

Numeracion::Numeracion(std::function<db::Database*()> compania, widgets::MessageService& mensajes)
    : compania_(std::move(compania)), mensajes_(mensajes)
{
}

db::Database& Numeracion::compania() const
{
    db::Database* base = compania_ ? compania_() : nullptr;
    if (!base)
        throw db::Error::client(QStringLiteral("No hay conexión con la base de datos de la compañía."));
    return *base;
}

QString Numeracion::pregunta_registrado(const QString& numero)
{
    return QStringLiteral("Documento ") + numero + QStringLiteral(" previamente registrado. Consultar?");
}

void Numeracion::registre_prefijo(int tipo)
{
    db::Transaction tr(compania());
    const db::Bindings tipoParam{{QStringLiteral("TIPO"), tipo}};
    const auto fila = db::queryOne(tr, prefijoPredeterminado, tipoParam);
    if (fila && (*fila)[0].toText() == QLatin1String("S"))
        return;
    if (fila) {
        db::execute(tr, activePrefijoPredeterminado, tipoParam);
        tr.commit();
        return;
    }
    try {
        db::execute(tr, insertePrefijoPredeterminado, tipoParam);
        tr.commit();
    } catch (const db::Error& e) {
        // Another window created it between the look-up and the insert.
        if (!e.hasCode(db::gds::unique_key_violation) && !e.hasCode(db::gds::no_dup))
            throw;
        tr.rollback();
        db::Transaction otra(compania());
        db::execute(otra, activePrefijoPredeterminado, tipoParam);
        otra.commit();
    }
}

bool Numeracion::existe_numero(int tipo, const QString& prefijo, const QString& numero)
{
    const TipoDocumento* t = tipo_documento(tipo);
    if (!t)
        throw TipoDesconocido(tipo);
    const QString completo = complete_numero(numero);
    if (prefijo.size() > anchoPrefijo || completo.size() > anchoNumero) {
        deje_en_ranura(tipo, std::nullopt);
        return false;
    }
    db::Bindings valores{{QStringLiteral("PREFIJO"), prefijo}, {QStringLiteral("NUMERO"), completo}};
    if (t->varios_tipos)
        valores.emplace_back(QStringLiteral("TIPO"), tipo);
    db::Transaction tr(compania(), db::Transaction::Mode::ReadOnly);
    const auto fila = db::queryOne(tr, porNumero(*t), valores);
    tr.commit();
    deje_en_ranura(tipo, fila ? std::optional<std::int64_t>((*fila)[0].toInt()) : std::nullopt);
    return fila.has_value();
}

bool Numeracion::valide_numero(int tipo, const QString& prefijo, const QString& actual, dataset::Field& numero,
                               const QString& titulo)
{
    return revise_numero(tipo, prefijo, actual, numero, titulo) != Revision::Rechazada;
}

Revision Numeracion::revise_numero(int tipo, const QString& prefijo, const QString& actual, dataset::Field& numero,
                                   const QString& titulo)
{
    const QString escrito = numero.asText();
    if (escrito.isEmpty())
        return Revision::Libre;
    const QString caption = titulo.isEmpty() ? QCoreApplication::applicationName() : titulo;
    vacie_ranuras();
    if (!es_numero(escrito)) {
        mensajes_.error(caption, numero_no_valido());
        return Revision::Rechazada;
    }
    if (!existe_numero(tipo, prefijo, escrito))
        return Revision::Libre;

    if (complete_numero(escrito) == complete_numero(actual)) {
        // Stored meanwhile by someone else: move on to the next free number.
        QString siguiente = complete_numero(escrito);
        do {
            siguiente = complete_numero(QString::number(siguiente.toULongLong() + 1));
        } while (existe_numero(tipo, prefijo, siguiente));
        numero.setText(siguiente);
        return Revision::Libre;
    }

    if (mensajes_.askYesNo(caption, pregunta_registrado(escrito)))
        return Revision::Consultar;
    vacie_ranuras();
    return Revision::Rechazada;
}

QString Numeracion::num_documento(int tipo, std::int64_t identificador)
{
    const TipoDocumento* t = tipo_documento(tipo);
    if (!t || !t->con_num_documento)
        return QString();
    db::Bindings valores{{QStringLiteral("ID"), identificador}};
    if (t->varios_tipos)
        valores.emplace_back(QStringLiteral("TIPO"), tipo);
    db::Transaction tr(compania(), db::Transaction::Mode::ReadOnly);
    const auto fila = db::queryOne(tr, porIdentificador(*t), valores);
    tr.commit();
    if (!fila)
        return QString();
    return (*fila)[0].toText() + (*fila)[1].toText();
}

QString Numeracion::nombre_tipo(int tipo)
{
    db::Transaction tr(compania(), db::Transaction::Mode::ReadOnly);
    const auto fila = db::queryOne(tr, nombreCorto, {{QStringLiteral("TIPO"), tipo}});
    tr.commit();
    return fila ? (*fila)[0].toText() : QString();
}

void Numeracion::registre_ranuras(std::span<const RanuraDocumento> ranuras)
{
    for (const RanuraDocumento& r : ranuras)
        ranuras_[r.tipo] = r.ranura;
}

void Numeracion::vacie_ranuras()
{
    for (const auto& [tipo, ranura] : ranuras_)
        ranura->clear();
}

void Numeracion::deje_en_ranura(int tipo, const std::optional<std::int64_t>& identificador)
{
    const auto encontrada = ranuras_.find(tipo);
    if (encontrada == ranuras_.end())
        return;
    if (identificador)
        encontrada->second->put(static_cast<int>(*identificador));
    else
        encontrada->second->clear();
}

} // namespace core::numeracion
