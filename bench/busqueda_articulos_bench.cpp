// The article search as a clerk types it: consulta_articulos_vtas with
// three words, each anywhere in the description, on a company of 100,000
// articles (a barcode each) and 300,000 stock movements; every row fetched
// and ordered as the search window orders it. Prints the median and the
// 99th percentile of the queries.

#include "CompaniaCargada.h"

#include "core/search/CriterioBusqueda.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int articulos = 100000;
constexpr int movimientos = 300000;
constexpr int consultas = 200;

// A description is a noun, a quality, a material and a size from these
// lists, so a three-word search finds a dozen articles or so.
const QStringList nombres = QStringLiteral("TORNILLO TUERCA ARANDELA BROCA CLAVO BISAGRA CANDADO MARTILLO LLAVE "
                                           "ALICATE CINTA PINTURA BROCHA RODILLO MANGUERA VALVULA TUBO CODO CABLE BOMBILLO")
                                .split(u' ');
const QStringList calidades = QStringLiteral("HEXAGONAL ESTRELLA PLANA REFORZADO GALVANIZADO INOXIDABLE INDUSTRIAL "
                                             "ECONOMICO PROFESIONAL LIVIANO PESADO FLEXIBLE RIGIDO BLANCO NEGRO ROJO "
                                             "AZUL VERDE GRIS AMARILLO")
                                  .split(u' ');
const QStringList materiales = QStringLiteral("ACERO HIERRO COBRE BRONCE ALUMINIO PLASTICO PVC MADERA CAUCHO NYLON "
                                              "LATON ZINC VIDRIO CERAMICA FIBRA LONA CUERO ESPUMA PAPEL CARTON")
                                   .split(u' ');

// DECODE(<expresion>, 0, 'FIRST', 1, 'SECOND', ...): the list in SQL.
QString elija(const QString& expresion, const QStringList& palabras)
{
    QString r = QStringLiteral("DECODE(") + expresion;
    for (int i = 0; i < palabras.size(); ++i)
        r += QStringLiteral(", %1, '%2'").arg(i).arg(palabras.at(i));
    return r + u')';
}

void cargue(db::Database& base)
{
    db::Transaction t(base);
    base.executeImmediate(t, QStringLiteral(
        "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, BODE_LOTES) VALUES ('01', 'UNO', 'S', 'N')"));
    base.executeImmediate(t, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE C VARCHAR(15); DECLARE D VARCHAR(60); BEGIN"
        "  WHILE (I < %1) DO BEGIN"
        "    C = 'B' || LPAD(I, 6, '0');"
        "    D = %2 || ' ' || %3 || ' ' || %4 || ' ' || (MOD(:I / 8000, 12) + 1) || ' MM';"
        "    INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_DESCORTA, ARTI_UNIDAD, TAIV_COD, ESAR_COD, ARTI_PRECIO)"
        "      VALUES (:C, :D, LEFT(:D, 30), 'UND', 19, IIF(MOD(:I, 50) = 0, 'I', 'A'), MOD(:I, 997) * 100);"
        "    INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES (:C, 'UND', 1, 1);"
        "    INSERT INTO BARRAS_ARTICULO (COBA_COD, ARTI_COD, COBA_DES, COBA_UNIDAD)"
        "      VALUES ('77' || LPAD(:I, 8, '0'), :C, :D, 'UND');"
        "    I = I + 1;"
        "  END "
        "END")
        .arg(articulos)
        .arg(elija(QStringLiteral("MOD(:I, 20)"), nombres), elija(QStringLiteral("MOD(:I / 20, 20)"), calidades),
             elija(QStringLiteral("MOD(:I / 400, 20)"), materiales)));
    base.executeImmediate(t, QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN"
        "  WHILE (I < %1) DO BEGIN"
        "    INSERT INTO MOVIMIENTO_ARTICULO (MOAR_ID, ARTI_COD, BODE_COD, TIDO_COD, MOAR_IDDOC, MOAR_ITEM,"
        "                                     MOAR_FECHA, MOAR_CANTENT, MOAR_COSTO, MOAR_PROMEDIO)"
        "      VALUES (:I + 1, 'B' || LPAD(MOD(:I * 7919, %2), 6, '0'), '01', 21,"
        "              :I / 10 + 1, MOD(:I, 10) + 1, DATE '2025-01-01' + MOD(:I, 700), 1, 1000, 1000);"
        "    I = I + 1;"
        "  END "
        "END").arg(movimientos).arg(articulos));
    t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication aplicacion(argc, argv);
    db::testdb::prepareEmbeddedClient();
    db::testdb::ScratchFolder carpeta;
    QElapsedTimer reloj;
    reloj.start();
    const QString ruta =
        compania_cargada(QStringLiteral("busqueda_articulos_bench.fdb"), carpeta, QStringLiteral("busqueda.fdb"), cargue);
    db::Database base = db::Database::attach(db::testdb::embeddedParams(ruta));
    std::fprintf(stderr, "company with %d articles and %d movements ready in %lld ms\n", articulos, movimientos,
                 static_cast<long long>(reloj.elapsed()));

    std::mt19937 azar(11);
    std::vector<double> tiempos;
    std::size_t filas = 0;
    db::Transaction t(base, db::Transaction::Mode::ReadOnly);
    db::Statement busqueda(t, QStringLiteral(
        "select * from consulta_articulos_vtas(:HOY, 'C', 'COMPRAS', :P1, 'S', 1, :P2, :P3, :P4, :P5) order by DES"));
    for (int q = 0; q < consultas; ++q) {
        // Three words as typed: the start of a noun, a quality and a material.
        const QString texto = nombres.at(static_cast<int>(azar() % 20)).left(4) + u' ' +
                              calidades.at(static_cast<int>(azar() % 20)).left(4) + u' ' +
                              materiales.at(static_cast<int>(azar() % 20)).left(3);
        const QStringList p = core::busqueda::palabras(texto, 5);
        reloj.restart();
        busqueda.bind({{QStringLiteral("HOY"), QDate::currentDate()}, {QStringLiteral("P1"), p.at(0)},
                       {QStringLiteral("P2"), p.at(1)}, {QStringLiteral("P3"), p.at(2)},
                       {QStringLiteral("P4"), p.at(3)}, {QStringLiteral("P5"), p.at(4)}});
        db::Cursor cursor = busqueda.open(t);
        while (cursor.next())
            ++filas;
        cursor.close();
        tiempos.push_back(static_cast<double>(reloj.nsecsElapsed()) / 1e6);
    }
    std::sort(tiempos.begin(), tiempos.end());
    const double mediana = tiempos[tiempos.size() / 2];
    const double p99 = tiempos[std::min(tiempos.size() - 1, tiempos.size() * 99 / 100)];
    std::printf("article search, three words anywhere in the description, %d articles: %d queries, "
                "%.1f rows each, median %.1f ms, 99th percentile %.1f ms (goal 50 ms)\n",
                articulos, consultas, static_cast<double>(filas) / consultas, mediana, p99);
    return 0;
}
