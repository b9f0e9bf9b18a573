#include "purchasing/einvoice/EmparejamientoLineas.h"

#include "platform/db/Statement.h"

namespace factura_electronica {

namespace {

// Article codes, barcodes and the supplier's codes are fifteen wide; a
// longer code cannot be any of them (and would not bind).
constexpr int ancho_codigo = 15;

const QString codigos_proveedor = QStringLiteral(
    "SELECT PVAR_COD, ARTI_COD"
    "  FROM PROVEEDOR_ARTICULO"
    " WHERE TERC_NIT = :NIT AND PVAR_COD IS NOT NULL");

const QString tabla_unidades = QStringLiteral("SELECT UNUB_COD, UNUB_UNIDAD FROM UNIDAD_UBL");

const QString por_barras = QStringLiteral(
    "SELECT ARTI_COD, COBA_UNIDAD"
    "  FROM BARRAS_ARTICULO"
    " WHERE COBA_COD = :COD AND COALESCE(COBA_ACTIVO, 'S') = 'S'");

const QString por_codigo = QStringLiteral("SELECT ARTI_COD FROM ARTICULO WHERE ARTI_COD = :COD");

const QString unidades_articulo = QStringLiteral(
    "SELECT ARTI_UNIDAD FROM ARTICULO WHERE ARTI_COD = :ART"
    " UNION "
    "SELECT UNAR_UNIDAD FROM UNIDAD_ARTICULO"
    " WHERE ARTI_COD = :ART2 AND COALESCE(UNAR_ACTIVA, 'S') = 'S'");

const QString recordado = QStringLiteral(
    "UPDATE OR INSERT INTO PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COD, PVAR_DES)"
    " VALUES (:NIT, :ART, :COD, :DES)"
    " MATCHING (TERC_NIT, ARTI_COD)");

bool cabe(const QString& codigo) { return !codigo.isEmpty() && codigo.size() <= ancho_codigo; }

}

EmparejamientoLineas::EmparejamientoLineas(db::Database& base, const QString& nit)
    : base_(base), nit_(nit), tr_(base, db::Transaction::Mode::ReadOnly)
{
    for (const db::Row& fila : db::queryAll(tr_, codigos_proveedor, {{"NIT", nit}}))
        por_codigo_proveedor_.insert(fila[0].toText().trimmed(), fila[1].toText().trimmed());
    for (const db::Row& fila : db::queryAll(tr_, tabla_unidades))
        unidad_ubl_.insert(fila[0].toText().trimmed().toUpper(), fila[1].toText().trimmed());
}

Emparejamiento EmparejamientoLineas::empareje(const Linea& linea)
{
    QString articulo = por_codigo_proveedor_.value(linea.codigo_proveedor);
    QString unidad;
    if (articulo.isEmpty() && linea.esquema_codigo_estandar == u"010" && cabe(linea.codigo_estandar))
        articulo = articulo_por_barras(linea.codigo_estandar, unidad);
    if (articulo.isEmpty() && cabe(linea.codigo_proveedor))
        articulo = articulo_por_codigo(linea.codigo_proveedor);
    if (articulo.isEmpty() && cabe(linea.codigo_estandar))
        articulo = articulo_por_codigo(linea.codigo_estandar);
    if (articulo.isEmpty())
        return {{}, {}, QStringLiteral("Sin artículo con ese código")};
    // A barcode stands for one unit of its article.
    if (!unidad.isEmpty())
        return {articulo, unidad, {}};
    return con_articulo(linea, articulo);
}

Emparejamiento EmparejamientoLineas::con_articulo(const Linea& linea, const QString& articulo)
{
    const QString unidad = unidad_de(linea, articulo);
    if (unidad.isEmpty())
        return {articulo, {}, QStringLiteral("La unidad %1 no es del artículo").arg(linea.unidad)};
    return {articulo, unidad, {}};
}

QStringList EmparejamientoLineas::unidades(const QString& articulo)
{
    if (const auto hallado = unidades_.constFind(articulo); hallado != unidades_.cend())
        return *hallado;
    QStringList lista;
    for (const db::Row& fila : db::queryAll(tr_, unidades_articulo, {{"ART", articulo}, {"ART2", articulo}}))
        lista << fila[0].toText().trimmed();
    unidades_.insert(articulo, lista);
    return lista;
}

// The table names the company's unit; a company that names its units by
// the UN/ECE code itself needs no row.
QString EmparejamientoLineas::unidad_de(const Linea& linea, const QString& articulo)
{
    const QStringList delarticulo = unidades(articulo);
    const QString nombre = unidad_ubl_.value(linea.unidad.toUpper(), linea.unidad);
    for (const QString& u : delarticulo)
        if (u.compare(nombre, Qt::CaseInsensitive) == 0)
            return u;
    return {};
}

// A long invoice names the same few articles over and over: each code is
// looked up once (all in the one snapshot the matching reads).
QString EmparejamientoLineas::articulo_por_barras(const QString& codigo, QString& unidad)
{
    auto hallado = por_barras_.constFind(codigo);
    if (hallado == por_barras_.cend()) {
        const std::optional<db::Row> fila = db::queryOne(tr_, por_barras, {{"COD", codigo}});
        hallado = por_barras_.insert(codigo, fila ? std::pair{(*fila)[0].toText().trimmed(), (*fila)[1].toText().trimmed()}
                                                  : std::pair<QString, QString>{});
    }
    unidad = hallado->second;
    return hallado->first;
}

QString EmparejamientoLineas::articulo_por_codigo(const QString& codigo)
{
    auto hallado = por_codigo_.constFind(codigo);
    if (hallado == por_codigo_.cend()) {
        const std::optional<db::Row> fila = db::queryOne(tr_, por_codigo, {{"COD", codigo}});
        hallado = por_codigo_.insert(codigo, fila ? (*fila)[0].toText().trimmed() : QString());
    }
    return *hallado;
}

void EmparejamientoLineas::recuerde(const Linea& linea, const QString& articulo)
{
    if (!cabe(linea.codigo_proveedor))
        return;
    db::Transaction escritura(base_);
    db::execute(escritura, recordado,
                {{"NIT", nit_}, {"ART", articulo}, {"COD", linea.codigo_proveedor}, {"DES", linea.descripcion.left(60)}});
    escritura.commit();
    por_codigo_proveedor_.insert(linea.codigo_proveedor, articulo);
}

}
