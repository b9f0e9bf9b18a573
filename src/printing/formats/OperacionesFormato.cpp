#include "printing/formats/OperacionesFormato.h"

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"


namespace formatos {

namespace {

const QString sql_prefijos = QStringLiteral("SELECT PREF_PRE FROM PREFIJOS WHERE TIDO_COD = :TIPO ORDER BY PREF_PRE");

const QString sql_existe = QStringLiteral("SELECT 1 FROM FORMATOS WHERE TIDO_COD = :TIPO AND PREF_PRE = :PREFIJO");

const QString sql_borre = QStringLiteral("DELETE FROM FORMATOS WHERE TIDO_COD = :TIPO AND PREF_PRE = :PREFIJO");

const QString sql_copie_formato = QStringLiteral(R"sql(
    INSERT INTO FORMATOS (TIDO_COD, PREF_PRE, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA,
                          FORM_FONT, FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL)
    SELECT TIDO_COD, :HACIA, FORM_IMPRE, FORM_NROITEMS, FORM_PAGINAS, FORM_ENTRELINEA,
           FORM_FONT, FORM_FSIZE, FORM_PAPELAN, FORM_PAPELAL
      FROM FORMATOS
     WHERE TIDO_COD = :TIPO AND PREF_PRE = :DESDE)sql");

const QString sql_copie_datos = QStringLiteral(R"sql(
    INSERT INTO FORMATO_DATOS (TIDO_COD, PREF_PRE, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_FORMATO,
                               DAFO_LONG, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR,
                               DAFO_ITEM, DAFO_INI)
    SELECT TIDO_COD, :HACIA, DAFO_DATO, DAFO_IMPRIME, DAFO_POSX, DAFO_POSY, DAFO_FORMATO,
           DAFO_LONG, DAFO_REPITE, DAFO_FONT, DAFO_FSIZE, DAFO_LIQUIDA, DAFO_POSYVAR,
           DAFO_ITEM, DAFO_INI
      FROM FORMATO_DATOS
     WHERE TIDO_COD = :TIPO AND PREF_PRE = :DESDE)sql");

const QString sql_copie_lineas = QStringLiteral(R"sql(
    INSERT INTO FORMATO_LINEAS (TIDO_COD, PREF_PRE, FOLI_ITEM, FOLI_TIPO, FOLI_X, FOLI_Y, FOLI_POSX, FOLI_POSY,
                                FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_IMAGEN)
    SELECT TIDO_COD, :HACIA, FOLI_ITEM, FOLI_TIPO, FOLI_X, FOLI_Y, FOLI_POSX, FOLI_POSY,
           FOLI_CADENA, FOLI_FONT, FOLI_FSIZE, FOLI_LIQUIDA, FOLI_IMAGEN
      FROM FORMATO_LINEAS
     WHERE TIDO_COD = :TIPO AND PREF_PRE = :DESDE)sql");

const QString sql_mover = QStringLiteral(
    "EXECUTE PROCEDURE MOVER_FORMATO (:TIPO, :PREFI, :POSICIONES, :DESDE, :HASTA, :ACCION)");

const DocumentoVistaPrevia documentos[] = {
    {21, "FACTURAS_COMPRA", "FACO_ID", "imprimir_factura", "Debe registrar antes al menos una factura de compra."},
    {22, "REMISION_PROVEEDOR", "REPR_ID", "imprimir_remision",
     "Debe registrar antes al menos una remisión de proveedor."},
    {23, "ORDENES_COMPRA", "ORDC_ID", "imprimir_orden", "Debe registrar antes al menos una orden de compra."},
    {24, "DEVOLUCIONES_COMPRAS", "DVCO_ID", "imprimir_devolucion",
     "Debe registrar antes al menos una devolución de compra."},
    {25, "COTIZACION_PROVEEDOR", "COPR_ID", "imprimir_cotizacion",
     "Debe registrar antes al menos una cotización de proveedor."},
};

} // namespace

QStringList prefijos_del_tipo(db::Database& compania, int tipo)
{
    db::Transaction tr(compania, db::Transaction::Mode::ReadOnly);
    QStringList prefijos;
    for (const db::Row& r : db::queryAll(tr, sql_prefijos, {{QStringLiteral("TIPO"), tipo}}))
        prefijos << r[0].toText();
    return prefijos;
}

bool existe_formato(db::Database& compania, int tipo, const QString& prefijo)
{
    db::Transaction tr(compania, db::Transaction::Mode::ReadOnly);
    return db::queryOne(tr, sql_existe, {{QStringLiteral("TIPO"), tipo}, {QStringLiteral("PREFIJO"), prefijo}})
        .has_value();
}

void borre_formato(db::Database& compania, int tipo, const QString& prefijo)
{
    db::Transaction tr(compania);
    db::execute(tr, sql_borre, {{QStringLiteral("TIPO"), tipo}, {QStringLiteral("PREFIJO"), prefijo}});
    tr.commit();
}

void copie_formato(db::Database& compania, int tipo, const QString& desde, const QString& hacia)
{
    const db::Bindings valores = {
        {QStringLiteral("TIPO"), tipo}, {QStringLiteral("DESDE"), desde}, {QStringLiteral("HACIA"), hacia}};
    db::Transaction tr(compania);
    for (const QString& sql : {sql_copie_formato, sql_copie_datos, sql_copie_lineas})
        db::execute(tr, sql, valores);
    tr.commit();
}

void mueva_formato(db::Database& compania, const Movimiento& m)
{
    db::Transaction tr(compania);
    db::execute(tr, sql_mover,
                {{QStringLiteral("TIPO"), m.tipo},
                 {QStringLiteral("PREFI"), m.prefijo},
                 {QStringLiteral("POSICIONES"), m.posiciones},
                 {QStringLiteral("DESDE"), m.desde},
                 {QStringLiteral("HASTA"), m.hasta},
                 {QStringLiteral("ACCION"), QString(QChar::fromLatin1(static_cast<char>(m.accion)))}});
    tr.commit();
}

const DocumentoVistaPrevia* documento_vista_previa(int tipo)
{
    for (const DocumentoVistaPrevia& d : documentos)
        if (d.tipo == tipo)
            return &d;
    return nullptr;
}

std::optional<int> ultimo_documento(db::Database& compania, const DocumentoVistaPrevia& documento,
                                    const QString& prefijo)
{
    // Table and column come from the table above, never from the clerk.
    const QString sql = QStringLiteral("SELECT MAX(%1) FROM %2 WHERE PREF_PRE = :PREFIJO")
                            .arg(QLatin1String(documento.identificador), QLatin1String(documento.tabla));
    db::Transaction tr(compania, db::Transaction::Mode::ReadOnly);
    const std::optional<db::Row> fila = db::queryOne(tr, sql, {{QStringLiteral("PREFIJO"), prefijo}});
    if (!fila || (*fila)[0].isNull())
        return std::nullopt;
    return static_cast<int>((*fila)[0].toInt());
}

} // namespace formatos
