#include "accounting/cuentas/RegistroCuentas.h"

#include "platform/db/Procedures.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace registro_cuentas {

namespace {

const QString unaCuenta = QStringLiteral(R"sql(
    SELECT CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_TIPO,
           CUEN_CTAJUSTE, CUEN_CTACORRECION, CUEN_AJUSDB, CUEN_BASEMIN, CUEN_PORC
      FROM CUENTAS
     WHERE CUEN_COD = :CODIGO)sql");

const QString insercion = QStringLiteral(R"sql(
    INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO, CUEN_CENTRO, CUEN_RETENCION, CUEN_TIPO,
                         CUEN_CTAJUSTE, CUEN_CTACORRECION, CUEN_AJUSDB, CUEN_BASEMIN, CUEN_PORC)
    VALUES (:CODIGO, :NOMBRE, :TERCERO, :CENTRO, :RETENCION, :TIPO, :AJUSTE, :CORRECCION, :AJUSDB,
            :BASEMIN, :PORC))sql");

const QString actualizacion = QStringLiteral(R"sql(
    UPDATE CUENTAS
       SET CUEN_NOM = :NOMBRE, CUEN_TERCERO = :TERCERO, CUEN_CENTRO = :CENTRO,
           CUEN_RETENCION = :RETENCION, CUEN_TIPO = :TIPO, CUEN_CTAJUSTE = :AJUSTE,
           CUEN_CTACORRECION = :CORRECCION, CUEN_AJUSDB = :AJUSDB, CUEN_BASEMIN = :BASEMIN,
           CUEN_PORC = :PORC
     WHERE CUEN_COD = :CODIGO)sql");

const QString subcuentas = QStringLiteral(R"sql(
    UPDATE CUENTAS
       SET CUEN_TERCERO = :TERCERO, CUEN_CENTRO = :CENTRO, CUEN_RETENCION = :RETENCION
     WHERE CUEN_COD STARTING WITH :CODIGO)sql");

const QString filaPuc = QStringLiteral(R"sql(
    SELECT PUC_COD, PUC_NOM, PUC_TERC, PUC_RETEN, PUC_CTAAJUS, PUC_CTACORR, PUC_AJDB
      FROM PUC
     WHERE TIPU_COD = :TIPO AND PUC_COD = :CODIGO)sql");

QString sn(bool si) { return si ? QStringLiteral("S") : QStringLiteral("N"); }
bool esS(const db::Value& v) { return !v.isNull() && v.toText().trimmed() == QLatin1String("S"); }
QString texto(const db::Value& v) { return v.isNull() ? QString() : v.toText().trimmed(); }
db::Value opcional(const QString& t) { return t.isEmpty() ? db::Value() : db::Value(t); }

db::Bindings valores(const DatosCuenta& c)
{
    return {{QStringLiteral("CODIGO"), c.codigo},
            {QStringLiteral("NOMBRE"), c.nombre},
            {QStringLiteral("TERCERO"), sn(c.tercero)},
            {QStringLiteral("CENTRO"), sn(c.centro)},
            {QStringLiteral("RETENCION"), sn(c.retencion)},
            {QStringLiteral("TIPO"), c.tipo},
            {QStringLiteral("AJUSTE"), opcional(c.ajuste)},
            {QStringLiteral("CORRECCION"), opcional(c.correccion)},
            {QStringLiteral("AJUSDB"), sn(c.ajuste_debito)},
            {QStringLiteral("BASEMIN"), c.base_minima},
            {QStringLiteral("PORC"), c.porcentaje}};
}

void ejecute(db::Database& base, const QString& sql, const db::Bindings& v)
{
    db::Transaction tr(base);
    db::execute(tr, sql, v);
    tr.commit();
}

} // namespace

std::optional<DatosCuenta> lea(db::Database& base, const QString& codigo)
{
    db::Transaction tr(base);
    const auto f = db::queryOne(tr, unaCuenta, {{QStringLiteral("CODIGO"), codigo}});
    if (!f)
        return std::nullopt;
    DatosCuenta c;
    c.codigo = texto((*f)[0]);
    c.nombre = texto((*f)[1]);
    c.tercero = esS((*f)[2]);
    c.centro = esS((*f)[3]);
    c.retencion = esS((*f)[4]);
    c.tipo = texto((*f)[5]).isEmpty() ? QStringLiteral("N") : texto((*f)[5]);
    c.ajuste = texto((*f)[6]);
    c.correccion = texto((*f)[7]);
    c.ajuste_debito = texto((*f)[8]) != QLatin1String("N");
    c.base_minima = (*f)[9].isNull() ? Amount() : (*f)[9].toAmount();
    c.porcentaje = (*f)[10].isNull() ? Amount() : (*f)[10].toAmount();
    return c;
}

QString padre(db::Database& base, const QString& codigo)
{
    db::Transaction tr(base);
    const db::Row r = db::executeProcedure(tr, QStringLiteral("PADRE"), {db::Value(codigo)});
    tr.commit();
    return r.size() > 0 ? texto(r[0]) : QString();
}

bool tiene_movimientos(db::Database& base, const QString& codigo)
{
    db::Transaction tr(base);
    return db::queryOne(tr, QStringLiteral("SELECT FIRST 1 CUEN_COD FROM COMPROBANTE_DETALLE WHERE CUEN_COD = :CODIGO"),
                        {{QStringLiteral("CODIGO"), codigo}})
        .has_value();
}

QStringList codigos(db::Database& base)
{
    db::Transaction tr(base);
    QStringList r;
    for (const db::Row& f : db::queryAll(tr, QStringLiteral("SELECT CUEN_COD FROM CUENTAS ORDER BY CUEN_COD")))
        r << texto(f[0]);
    return r;
}

void inserte(db::Database& base, const DatosCuenta& cuenta) { ejecute(base, insercion, valores(cuenta)); }
void actualice(db::Database& base, const DatosCuenta& cuenta) { ejecute(base, actualizacion, valores(cuenta)); }

void aplique_a_subcuentas(db::Database& base, const DatosCuenta& c)
{
    ejecute(base, subcuentas,
            {{QStringLiteral("CODIGO"), c.codigo},
             {QStringLiteral("TERCERO"), sn(c.tercero)},
             {QStringLiteral("CENTRO"), sn(c.centro)},
             {QStringLiteral("RETENCION"), sn(c.retencion)}});
}

std::optional<DatosCuenta> desde_puc(db::Database& base, int tipo_puc, const QString& codigo)
{
    db::Transaction tr(base);
    const auto f = db::queryOne(tr, filaPuc, {{QStringLiteral("TIPO"), tipo_puc}, {QStringLiteral("CODIGO"), codigo}});
    if (!f)
        return std::nullopt;
    DatosCuenta c;
    c.codigo = texto((*f)[0]);
    c.nombre = texto((*f)[1]);
    c.tercero = esS((*f)[2]);
    c.retencion = esS((*f)[3]);
    c.ajuste = texto((*f)[4]);
    c.correccion = texto((*f)[5]);
    c.ajuste_debito = texto((*f)[6]) != QLatin1String("N") && texto((*f)[6]) != QLatin1String("C");
    return c;
}

} // namespace registro_cuentas
