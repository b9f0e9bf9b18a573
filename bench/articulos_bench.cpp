// The work of typing one article code on a purchase line (valide_articulo,
// factor_unidad, imptos_articulo through the articles data module) on a
// company with 100,000 articles and 1,000,000 stock movements, against the
// same three queries on a bare prepared statement each.

#include "CompaniaCargada.h"

#include "core/Tfdm.h"
#include "masters/TfdmArt.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <random>

namespace {

constexpr int articulos = 100000;
constexpr int movimientos = 1000000;

const char* const carga[] = {
    "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, BODE_LOTES) VALUES ('01', 'UNO', 'S', 'N')",
    "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, BODE_LOTES) VALUES ('02', 'DOS', 'S', 'S')",
    "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE C VARCHAR(15); BEGIN"
    "  WHILE (I < 100000) DO BEGIN"
    "    C = 'A' || LPAD(I, 6, '0');"
    "    INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ARTI_CONSUMO)"
    "      VALUES (:C, 'ARTICULO ' || :C, 'UND', IIF(MOD(:I, 3) = 0, 0, IIF(MOD(:I, 3) = 1, 5, 19)), 0);"
    "    INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES (:C, 'UND', 1, 1);"
    "    INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES (:C, 'CAJA', 12, 12);"
    "    INSERT INTO BARRAS_ARTICULO (COBA_COD, ARTI_COD, COBA_DES, COBA_UNIDAD)"
    "      VALUES ('77' || LPAD(:I, 8, '0'), :C, 'ARTICULO ' || :C, 'CAJA');"
    "    I = I + 1;"
    "  END "
    "END",
    "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN"
    "  WHILE (I < 1000000) DO BEGIN"
    "    INSERT INTO MOVIMIENTO_ARTICULO (MOAR_ID, ARTI_COD, BODE_COD, TIDO_COD, MOAR_IDDOC, MOAR_ITEM,"
    "                                     MOAR_FECHA, MOAR_CANTENT, MOAR_COSTO, MOAR_PROMEDIO)"
    "      VALUES (:I + 1, 'A' || LPAD(MOD(:I * 7919, 100000), 6, '0'), IIF(MOD(:I, 2) = 0, '01', '02'), 21,"
    "              :I / 10 + 1, MOD(:I, 10) + 1, DATE '2025-01-01' + MOD(:I, 700), 1, 1000, 1000);"
    "    I = I + 1;"
    "  END "
    "END",
};

struct Compania {
    Compania()
    {
        QElapsedTimer reloj;
        reloj.start();
        ruta = compania_cargada(QStringLiteral("articulos_bench.fdb"), carpeta, QStringLiteral("articulos.fdb"),
                                [](db::Database& base) {
                                    db::Transaction t(base);
                                    for (const char* sql : carga)
                                        base.executeImmediate(t, QString::fromUtf8(sql));
                                    t.commit();
                                });
        dm.conecte_compania(db::testdb::embeddedParams(ruta));
        std::fprintf(stderr, "company with %d articles and %d movements ready in %lld ms\n", articulos,
                     movimientos, static_cast<long long>(reloj.elapsed()));

        linea.defineField(dataset::FieldDef("ARTI_COD", dataset::FieldType::Text, dataset::FieldKind::Data, 15));
        linea.defineField(dataset::FieldDef("UNIDAD", dataset::FieldType::Text, dataset::FieldKind::Data, 8));
        linea.defineField(dataset::FieldDef("DESCR", dataset::FieldType::Text, dataset::FieldKind::Data, 60));
        linea.defineField(dataset::FieldDef("IVA", dataset::FieldType::Amount));
        linea.defineField(dataset::FieldDef("CONSUMO", dataset::FieldType::Amount));
        linea.createDataSet();
        linea.append();
    }

    db::testdb::ScratchFolder carpeta;
    QString ruta;
    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    Tfdm dm{mensajes};
    TfdmArt dmart{dm};
    dataset::RecordSet linea;
};

Compania* compania = nullptr;

QString codigo_al_azar(std::mt19937& azar, bool barras)
{
    const int n = static_cast<int>(azar() % articulos);
    return barras ? QStringLiteral("77%1").arg(n, 8, 10, QChar('0')) : QStringLiteral("A%1").arg(n, 6, 10, QChar('0'));
}

// One line typed: the code (an article code or a barcode, alternately) is
// validated, its unit's factor read and its taxes copied into the line.
void BM_TecleoLinea_TfdmArt(benchmark::State& state)
{
    std::mt19937 azar(7);
    bool barras = false;
    dataset::Field& articulo = compania->linea.field(u"ARTI_COD");
    dataset::Field& unidad = compania->linea.field(u"UNIDAD");
    dataset::Field& descripcion = compania->linea.field(u"DESCR");
    for (auto _ : state) {
        state.PauseTiming();
        unidad.setText(QString());
        descripcion.setText(QString());
        const QString codigo = codigo_al_azar(azar, barras = !barras);
        state.ResumeTiming();
        compania->dmart.valide_articulo(codigo, articulo, unidad, descripcion);
        benchmark::DoNotOptimize(compania->dmart.factor_unidad(articulo.asText(), unidad.asText()));
        compania->dmart.imptos_articulo(articulo.asText(), compania->linea.field(u"IVA"),
                                        compania->linea.field(u"CONSUMO"));
    }
}

// The same three reads on statements prepared once, in one transaction.
void BM_TecleoLinea_SentenciasPreparadas(benchmark::State& state)
{
    std::mt19937 azar(7);
    bool barras = false;
    db::Database& base = *compania->dm.compania();
    db::Transaction t(base, db::Transaction::Mode::ReadOnly);
    db::Statement valide(t, "select TIPO, DESCRIPCION, UNIDAD, ID, LOTE from valide_articulo(:CODIGO)");
    db::Statement factor(t, "select FACTOR from FACTOR_UNIDAD_CANT(:CODIGO, :UNIDAD)");
    db::Statement imptos(t, "select T.TAIV_PORC, A.ARTI_CONSUMO from ARTICULO A"
                            " join TARIFA_IVA T on T.TAIV_COD = A.TAIV_COD where A.ARTI_COD = :CODIGO");
    for (auto _ : state) {
        state.PauseTiming();
        const QString codigo = codigo_al_azar(azar, barras = !barras);
        state.ResumeTiming();
        valide.bind("CODIGO", codigo);
        const auto fila = valide.execute(t);
        const QString id = (*fila)[3].toText();
        factor.bind("CODIGO", id);
        factor.bind("UNIDAD", (*fila)[2].toText());
        benchmark::DoNotOptimize(factor.execute(t));
        imptos.bind("CODIGO", id);
        benchmark::DoNotOptimize(imptos.execute(t));
    }
    t.commit();
}

} // namespace

int main(int argc, char** argv)
{
    db::testdb::prepareEmbeddedClient();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QCoreApplication app(argc, argv);
    Compania datos;
    compania = &datos;
    benchmark::RegisterBenchmark("TecleoLinea/TfdmArt", BM_TecleoLinea_TfdmArt)
        ->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(9)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("TecleoLinea/SentenciasPreparadas", BM_TecleoLinea_SentenciasPreparadas)
        ->Unit(benchmark::kMicrosecond)->Iterations(2000)->Repetitions(9)->ReportAggregatesOnly(true);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
