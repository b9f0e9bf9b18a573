// The statements each kind of replication replays on a reached company, in
// their order. Column names are spliced only from the lists below; every
// value is bound as the local database holds it.
#include "masters/replication/Replicacion.h"

#include "platform/db/Row.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"


namespace replicacion {

namespace {

struct Columna {
    const char* nombre;
    bool solo_con_valor = false; // left out of an update while empty
};

QString n(const char* texto) { return QString::fromLatin1(texto); }

db::Bindings articulo(const QString& codigo) { return {{QStringLiteral("ARTI_COD"), codigo}}; }

bool lleno(const db::Value& v) { return !v.isNull() && !v.toText().isEmpty(); }

// "A, B, C" and ":A, :B, :C" over the names.
QString lista(const QStringList& columnas, const QString& prefijo = {})
{
    QStringList partes;
    for (const QString& c : columnas)
        partes << prefijo + c;
    return partes.join(QStringLiteral(", "));
}

// The local rows of a table for one article, the columns by name.
std::vector<db::Row> lea(db::Transaction& local, const QString& tabla, const QStringList& columnas,
                         const QString& codigo, const QString& orden = {})
{
    QString sql = QStringLiteral("select ") + lista(columnas) + QStringLiteral(" from ") + tabla
                  + QStringLiteral(" where arti_cod = :ARTI_COD");
    if (!orden.isEmpty())
        sql += QStringLiteral(" order by ") + orden;
    return db::queryAll(local, sql, articulo(codigo));
}

void inserte(db::Transaction& remota, const QString& tabla, const QStringList& columnas, const db::Row& fila)
{
    db::Bindings valores;
    for (int i = 0; i < columnas.size(); ++i)
        valores.emplace_back(columnas[i], fila[i]);
    db::execute(remota,
                QStringLiteral("INSERT INTO ") + tabla + QStringLiteral(" (") + lista(columnas)
                    + QStringLiteral(") VALUES (") + lista(columnas, QStringLiteral(":")) + QLatin1Char(')'),
                valores);
}

void borre_articulo(db::Transaction& remota, const QString& tabla, const QString& codigo)
{
    db::execute(remota, QStringLiteral("DELETE FROM ") + tabla + QStringLiteral(" WHERE ARTI_COD = :ARTI_COD"),
                articulo(codigo));
}

// Deleted there, then inserted as here: the tables a window rewrites whole.
Sentencias reemplace(const QString& tabla, const QStringList& columnas, const QString& codigo, const QString& orden)
{
    return [=](db::Transaction& local, db::Transaction& remota) {
        const std::vector<db::Row> filas = lea(local, tabla, columnas, codigo, orden);
        borre_articulo(remota, tabla, codigo);
        for (const db::Row& fila : filas)
            inserte(remota, tabla, columnas, fila);
    };
}

const QStringList columnas_articulo = {
    n("ARTI_COD"),     n("ARTI_DES"), n("GRUP_COD"), n("ARTI_DESVAR"), n("ARTI_TIPO"),
    n("ARTI_EXIST"),   n("ARTI_FECHA"), n("ARTI_UNIDAD"), n("ARTI_PRECIO"), n("TAIV_COD"),
    n("ARTI_CONSUMO"), n("ARTI_MAX"), n("ARTI_MIN"), n("ARTI_DIAS"), n("ESAR_COD")};

const Columna modificacion_articulo[] = {
    {"ARTI_DES"},          {"GRUP_COD"},          {"SUBG_COD", true},    {"MARC_COD", true},
    {"ARTI_DESVAR"},       {"ARTI_TIPO"},         {"ARTI_EXIST"},        {"ARTI_FECHA"},
    {"ARTI_UNIDAD"},       {"ARTI_PRECIO"},       {"TAIV_COD"},          {"ARTI_CONSUMO", true},
    {"ARTI_MAX", true},    {"ARTI_MIN", true},    {"ARTI_DIAS", true},   {"ESAR_COD"}};

const QStringList columnas_precio = {n("LIPR_COD"), n("ARTI_COD"), n("PRAR_FIJO"), n("PRAR_MARGEN"),
                                     n("PRAR_UTIL"), n("PRAR_AUTO"), n("PRAR_CONSUMO"), n("PRAR_COMI"),
                                     n("PRAR_COMIMONTO"), n("PRAR_CANTMIN")};

// The price rows' update, with or without the minimum quantity.
void actualice_precios(db::Transaction& local, db::Transaction& remota, const QString& codigo, bool con_minimo)
{
    QStringList fijadas = {n("PRAR_FIJO"), n("PRAR_MARGEN"), n("PRAR_UTIL"), n("PRAR_AUTO"),
                           n("PRAR_CONSUMO"), n("PRAR_COMI"), n("PRAR_COMIMONTO")};
    if (con_minimo)
        fijadas << n("PRAR_CANTMIN");
    QStringList asignaciones;
    for (const QString& c : fijadas)
        asignaciones << c + QStringLiteral(" = :") + c;
    const QString sql = QStringLiteral("UPDATE PRECIOS_ARTICULO SET ") + asignaciones.join(QStringLiteral(", "))
                        + QStringLiteral(" WHERE LIPR_COD = :LIPR_COD AND ARTI_COD = :ARTI_COD");
    const QStringList leidas = QStringList{n("LIPR_COD"), n("ARTI_COD")} + fijadas;
    for (const db::Row& fila : lea(local, n("PRECIOS_ARTICULO"), leidas, codigo, n("LIPR_COD"))) {
        db::Bindings valores;
        for (int i = 0; i < leidas.size(); ++i)
            valores.emplace_back(leidas[i], fila[i]);
        db::execute(remota, sql, valores);
    }
}

} // namespace

Sentencias articulo_nuevo(const QString& codigo)
{
    return [codigo](db::Transaction& local, db::Transaction& remota) {
        const std::vector<db::Row> filas = lea(local, n("ARTICULO"), columnas_articulo + QStringList{n("SUBG_COD"), n("MARC_COD")}, codigo);
        if (filas.empty())
            return;
        const db::Row& fila = filas.front();
        inserte(remota, n("ARTICULO"), columnas_articulo, fila);
        const auto extra = [&](const char* columna, int posicion) {
            const db::Value& valor = fila[posicion];
            if (!lleno(valor))
                return;
            db::execute(remota,
                        QStringLiteral("UPDATE ARTICULO SET ") + n(columna)
                            + QStringLiteral(" = :VALOR WHERE ARTI_COD = :ARTI_COD"),
                        {{QStringLiteral("VALOR"), valor}, {QStringLiteral("ARTI_COD"), codigo}});
        };
        const int base = static_cast<int>(columnas_articulo.size());
        extra("SUBG_COD", base);
        extra("MARC_COD", base + 1);
    };
}

Sentencias articulo_modificado(const QString& codigo)
{
    return [codigo](db::Transaction& local, db::Transaction& remota) {
        QStringList columnas;
        for (const Columna& c : modificacion_articulo)
            columnas << n(c.nombre);
        const std::vector<db::Row> filas = lea(local, n("ARTICULO"), columnas, codigo);
        if (filas.empty())
            return;
        QStringList asignaciones;
        db::Bindings valores;
        for (int i = 0; i < static_cast<int>(std::size(modificacion_articulo)); ++i) {
            const Columna& c = modificacion_articulo[static_cast<size_t>(i)];
            const db::Value& valor = filas.front()[i];
            if (c.solo_con_valor && !lleno(valor))
                continue;
            asignaciones << n(c.nombre) + QStringLiteral(" = :") + n(c.nombre);
            valores.emplace_back(n(c.nombre), valor);
        }
        valores.emplace_back(QStringLiteral("ARTI_COD"), codigo);
        db::execute(remota,
                    QStringLiteral("UPDATE ARTICULO SET ") + asignaciones.join(QStringLiteral(", "))
                        + QStringLiteral(" WHERE ARTI_COD = :ARTI_COD"),
                    valores);
    };
}

Sentencias unidades(const QString& codigo)
{
    return [codigo](db::Transaction& local, db::Transaction& remota) {
        const QString cuente = QStringLiteral(
            "SELECT COUNT(*) FROM UNIDAD_ARTICULO WHERE ARTI_COD = :ARTI_COD AND UNAR_UNIDAD = :UNAR_UNIDAD");
        const auto tiene = [&](db::Transaction& t, const db::Value& unidad) {
            const auto fila = db::queryOne(t, cuente, {{QStringLiteral("ARTI_COD"), codigo}, {QStringLiteral("UNAR_UNIDAD"), unidad}});
            return fila && (*fila)[0].toInt() > 0;
        };
        const QStringList columnas = {n("ARTI_COD"), n("UNAR_UNIDAD"), n("UNAR_FACCAN"), n("UNAR_FACPRE")};
        for (const db::Row& u : lea(local, n("UNIDAD_ARTICULO"), columnas, codigo, n("UNAR_UNIDAD"))) {
            if (!tiene(remota, u[1])) {
                inserte(remota, n("UNIDAD_ARTICULO"), columnas, u);
                continue;
            }
            db::execute(remota,
                        QStringLiteral("UPDATE UNIDAD_ARTICULO SET UNAR_FACCAN = :UNAR_FACCAN, UNAR_FACPRE = :UNAR_FACPRE"
                                       " WHERE ARTI_COD = :ARTI_COD AND UNAR_UNIDAD = :UNAR_UNIDAD"),
                        {{n("UNAR_FACCAN"), u[2]}, {n("UNAR_FACPRE"), u[3]}, {n("ARTI_COD"), codigo}, {n("UNAR_UNIDAD"), u[1]}});
        }
        for (const db::Row& r : lea(remota, n("UNIDAD_ARTICULO"), {n("UNAR_UNIDAD")}, codigo)) {
            if (tiene(local, r[0]))
                continue;
            db::execute(remota,
                        QStringLiteral("DELETE FROM UNIDAD_ARTICULO WHERE ARTI_COD = :ARTI_COD AND UNAR_UNIDAD = :UNAR_UNIDAD"),
                        {{n("ARTI_COD"), codigo}, {n("UNAR_UNIDAD"), r[0]}});
        }
    };
}

Sentencias barras(const QString& codigo)
{
    return reemplace(n("BARRAS_ARTICULO"), {n("ARTI_COD"), n("COBA_COD"), n("COBA_DES"), n("COBA_UNIDAD")}, codigo,
                     n("COBA_COD"));
}

Sentencias contabilidad(const QString& codigo)
{
    return reemplace(n("CONTABIL_ARTICULO"),
                     {n("ARTI_COD"), n("COAR_CTAINV"), n("COAR_CTAIVAC"), n("COAR_CTAIVAV"), n("COAR_CTACONS"),
                      n("COAR_CTADEV"), n("COAR_CTAVNT"), n("COAR_CTACOS"), n("COAR_CTARTFTEV"), n("COAR_CTARTFTE"),
                      n("COAR_RTBASE"), n("COAR_RTFTE")},
                     codigo, {});
}

Sentencias composicion(const QString& codigo)
{
    return reemplace(n("ARTICULOS_PRODUCTO"),
                     {n("ARTI_COD"), n("ARPR_ITEM"), n("ARPR_CANT"), n("ARPR_UNIDAD"), n("ARPR_CODBAR"), n("ARPR_COMP")},
                     codigo, n("ARPR_ITEM"));
}

Sentencias precios_reemplazados(const QString& codigo)
{
    return reemplace(n("PRECIOS_ARTICULO"), columnas_precio, codigo, n("LIPR_COD"));
}

Sentencias precios_actualizados(const QString& codigo)
{
    return [codigo](db::Transaction& local, db::Transaction& remota) { actualice_precios(local, remota, codigo, true); };
}

Sentencias precios_documento(const QStringList& articulos)
{
    return [articulos](db::Transaction& local, db::Transaction& remota) {
        for (const QString& codigo : articulos)
            actualice_precios(local, remota, codigo, false);
    };
}

Sentencias grupos()
{
    return [](db::Transaction& local, db::Transaction& remota) {
        const QStringList claves = {n("GRUP_COD"), n("GRUP_NOM"), n("GRUP_CTAINVENT"), n("GRUP_CTAVENTAS"),
                                    n("GRUP_CTACOSTOS"), n("GRUP_CTAIVACMP"), n("GRUP_CTAIVAVNT"), n("GRUP_CTACOMP"),
                                    n("GRUP_CTADEV"), n("GRUP_CTARTFTEV"), n("GRUP_CTARTFTEC")};
        const QStringList montos = {n("GRUP_COMIPOR"), n("GRUP_COMIMONTO"), n("GRUP_RTFTEB"), n("GRUP_RTFTEP"),
                                    n("GRUP_DSCTO")};
        const QStringList subgrupo = {n("GRUP_COD"), n("SUBG_COD"), n("SUBG_NOM")};
        for (const db::Row& g : db::queryAll(local, QStringLiteral("select ") + lista(claves + montos)
                                                        + QStringLiteral(" from grupo order by grup_cod"))) {
            db::Bindings valores;
            for (int i = 0; i < claves.size(); ++i)
                valores.emplace_back(claves[i], g[i]);
            db::execute(remota, QStringLiteral("UPDATE OR INSERT INTO GRUPO (") + lista(claves)
                                    + QStringLiteral(") VALUES (") + lista(claves, QStringLiteral(":")) + QLatin1Char(')'),
                        valores);
            QStringList asignaciones;
            db::Bindings numeros;
            for (int i = 0; i < montos.size(); ++i) {
                const db::Value& v = g[claves.size() + i];
                if (v.isNull())
                    continue;
                asignaciones << montos[i] + QStringLiteral(" = :") + montos[i];
                numeros.emplace_back(montos[i], v);
            }
            if (!asignaciones.isEmpty()) {
                numeros.emplace_back(n("GRUP_COD"), g[0]);
                db::execute(remota, QStringLiteral("UPDATE GRUPO SET ") + asignaciones.join(QStringLiteral(", "))
                                        + QStringLiteral(" WHERE GRUP_COD = :GRUP_COD"),
                            numeros);
            }
            for (const db::Row& s : db::queryAll(local, QStringLiteral("select ") + lista(subgrupo)
                                                            + QStringLiteral(" from subgrupo where grup_cod = :GRUP_COD order by subg_cod"),
                                                 {{n("GRUP_COD"), g[0]}}))
                db::execute(remota, QStringLiteral("UPDATE OR INSERT INTO SUBGRUPO (") + lista(subgrupo)
                                        + QStringLiteral(") VALUES (") + lista(subgrupo, QStringLiteral(":")) + QLatin1Char(')'),
                            {{subgrupo[0], s[0]}, {subgrupo[1], s[1]}, {subgrupo[2], s[2]}});
        }
    };
}

Sentencias marcas()
{
    return [](db::Transaction& local, db::Transaction& remota) {
        for (const db::Row& m : db::queryAll(local, QStringLiteral("select marc_cod, marc_nom from marcas order by marc_cod")))
            db::execute(remota, QStringLiteral("UPDATE OR INSERT INTO MARCAS (MARC_COD, MARC_NOM) VALUES (:MARC_COD, :MARC_NOM)"),
                        {{n("MARC_COD"), m[0]}, {n("MARC_NOM"), m[1]}});
    };
}

} // namespace replicacion
