// The purchase invoice's calculation on a 1,000-line invoice: the totals
// recomputed after one line changed, and the 1,000th line posted (its line
// calculation, its per-article withholding share and the totals).

#include "app/modules/ModulosDatos.h"
#include "purchasing/invoice/RegistrosFactura.h"

#include "platform/dataset/Field.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <chrono>
#include <memory>

namespace {

constexpr int lineas = 1000;

const char* const maestros[] = {
    "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA) VALUES ('01', 'PRINCIPAL', 'S')",
    "INSERT INTO GRUPOS_PROVEEDORES (GRPR_COD, GRPR_NOM) VALUES ('01', 'NACIONALES')",
    "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('800100200', 'PROVEEDOR UNO', 'S')",
    "INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_RTFTEBASE) VALUES ('800100200', '01', 100000)",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO)"
    " VALUES (21, 'FC', '000001', 'S', 'N', 'S')",
    "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE C VARCHAR(15); BEGIN"
    "  WHILE (I < 100) DO BEGIN"
    "    C = 'A' || LPAD(I, 3, '0');"
    "    INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ARTI_CONSUMO)"
    "      VALUES (:C, 'ARTICULO ' || :C, 'UND', IIF(MOD(:I, 3) = 0, 0, IIF(MOD(:I, 3) = 1, 5, 19)), MOD(:I, 4));"
    "    INSERT INTO CONTABIL_ARTICULO (ARTI_COD, COAR_RTFTE, COAR_RTBASE) VALUES (:C, 2.5, MOD(:I, 7) * 1000);"
    "    I = I + 1;"
    "  END "
    "END",
    "UPDATE CONFIGURACION SET CONF_VALOR = 'NO' WHERE CONF_MODULO = 'COMPRAS' AND CONF_CATEGORIA = 'FACTURAS'"
    " AND CONF_PROPIEDAD IN ('NUMERO DE FACTURA DEL PROVEEDOR OBLIGATORIO', 'VERIFICAR CODIGOS DE LA ORDEN')",
    "UPDATE CONFIGURACION SET CONF_VALOR = 'SI' WHERE CONF_MODULO = 'COMPRAS' AND CONF_CATEGORIA = 'DOCUMENTOS'"
    " AND CONF_PROPIEDAD = 'CALCULAR RETENCIONES POR ARTICULO'",
};

struct Factura {
    Factura()
    {
        const QString ruta = db::testdb::copyOfTemplate("company", carpeta.path("calculo.fdb"));
        m.dm.conecte_compania(db::testdb::embeddedParams(ruta));
        {
            db::Transaction t(*m.dm.compania());
            for (const char* sql : maestros)
                m.dm.compania()->executeImmediate(t, QString::fromUtf8(sql));
            t.commit();
        }
        m.dm.cargue_configuracion();
        r = std::make_unique<RegistrosFactura>(m.contexto);
        r->abra();
        r->CFactura[u"TERC_NIT"].setText("800100200");
        r->CFactura[u"FACO_RTIVAPOR"].setText("15");
        r->CFactura[u"FACO_RTICAPOR"].setText("6.9");
        for (int i = 0; i < lineas - 1; ++i)
            linea(i);
    }

    // A line as the window fills it, not yet posted.
    void linea_sin_grabar(int i)
    {
        dataset::RecordSet& d = r->CDetalle;
        d.append();
        d[u"ARTI_COD"].setText(QStringLiteral("A%1").arg(i % 100, 3, 10, QChar('0')));
        d[u"FCDE_FACTOR"].setText("1");
        d[u"FCDE_PRUNIT"].setAmount(Amount::fromScaled(10000000 + 12345 * i));
        d[u"FCDE_CANT"].setInt(1 + i % 12);
        d[u"FCDE_DTOPORC"].setInt(i % 3 * 5);
    }
    void linea(int i)
    {
        linea_sin_grabar(i);
        r->CDetalle.post();
    }

    db::testdb::ScratchFolder carpeta;
    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    ModulosDatos m{mensajes};
    std::unique_ptr<RegistrosFactura> r;
};

Factura* factura = nullptr;

double segundos(std::chrono::steady_clock::time_point desde)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - desde).count();
}

// One line's cost changed and posted (untimed), then the totals computed again.
void BM_TotalesTrasCambiarUnaLinea(benchmark::State& state)
{
    dataset::RecordSet& d = factura->r->CDetalle;
    int vuelta = 0;
    for (auto _ : state) {
        d.moveTo(vuelta % d.recordCount());
        d.edit();
        d[u"FCDE_PRUNIT"].setAmount(Amount::fromScaled(20000000 + 10000 * (vuelta++ % 50)));
        d.post();
        const auto inicio = std::chrono::steady_clock::now();
        factura->r->calculo.calcule_totales();
        state.SetIterationTime(segundos(inicio));
    }
}

// The 1,000th line, typed (untimed), then calculated and posted; taken out
// again afterwards (untimed).
void BM_GrabarLinea1000(benchmark::State& state)
{
    dataset::RecordSet& d = factura->r->CDetalle;
    int vuelta = 0;
    for (auto _ : state) {
        factura->linea_sin_grabar(vuelta++);
        const auto inicio = std::chrono::steady_clock::now();
        factura->r->calculo.calcule_item();
        d.post();
        state.SetIterationTime(segundos(inicio));
        d.last();
        d.remove();
    }
}

} // namespace

int main(int argc, char** argv)
{
    db::testdb::prepareEmbeddedClient();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QCoreApplication app(argc, argv);
    Factura datos;
    factura = &datos;
    benchmark::RegisterBenchmark("Factura1000/TotalesTrasCambiarUnaLinea", BM_TotalesTrasCambiarUnaLinea)
        ->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(2000)->Repetitions(9)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("Factura1000/GrabarLinea1000", BM_GrabarLinea1000)
        ->Unit(benchmark::kMicrosecond)->UseManualTime()->Iterations(2000)->Repetitions(9)->ReportAggregatesOnly(true);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
