// The whole save of a 100-line purchase invoice on the embedded engine:
// identifier, header and lines in one transaction (with the database's
// stock, cost and numbering work), posting to accounting and the next
// invoice. The review and print windows are left out.

#include "purchasing/invoice/testing/FacturaDePrueba.h"
#include "purchasing/cash/EgresoCompra.h"
#include "purchasing/invoice/GuardadoFactura.h"
#include "purchasing/invoice/RegistrosFactura.h"

#include "platform/dataset/Field.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

constexpr int lineas = 100;

const char* const maestros[] = {
    "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA) VALUES ('01', 'PRINCIPAL', 'S')",
    "INSERT INTO GRUPOS_PROVEEDORES (GRPR_COD, GRPR_NOM) VALUES ('01', 'NACIONALES')",
    "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('800100200', 'PROVEEDOR UNO', 'S')",
    "EXECUTE BLOCK AS DECLARE C VARCHAR(20); BEGIN"
    "  FOR SELECT PUC_COD FROM PUC WHERE TIPU_COD = 1 AND PUC_COD IN ('143501', '220505', '240810', '236540', '429581')"
    "    INTO :C DO EXECUTE PROCEDURE CREE_CUENTA_PUC (:C);"
    "END",
    "INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TIPO) VALUES ('14350101', 'MERCANCIAS', 'I')",
    "INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_RTFTEBASE, PROV_CTAPAGAR, PROV_CTARTFTE)"
    " VALUES ('800100200', '01', 0, '220505', '236540')",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO)"
    " VALUES (21, 'FC', '000001', 'S', 'N', 'S')",
    "INSERT INTO TIPO_COMPROBANTE (TICO_COD, TICO_NOM) VALUES ('CC', 'COMPRAS')",
    "INSERT INTO PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PRCO_AUTO, PREF_NUMERO) VALUES ('CC', 'FC', 'S', '000000')",
    "INSERT INTO INTERFAZ_COMPRAS (INCO_ID, TIDO_COD, PREF_PRE, INCO_NOMBRE, TICO_COD, PRCO_PRE, INCO_CONFIRMAR,"
    " INCO_INVEN, INCO_IVA, INCO_CXP, INCO_CONSUMO, INCO_RTFTE, INCO_RTIVA, INCO_RTICA, INCO_CENTRO)"
    " VALUES (1, 21, 'FC', 'COMPRAS', 'CC', 'FC', 'N', 'A', 'A', 'P', 'A', 'P', 'P', 'P', 'B')",
    "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE C VARCHAR(15); BEGIN"
    "  WHILE (I < 100) DO BEGIN"
    "    C = 'A' || LPAD(I, 3, '0');"
    "    INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD)"
    "      VALUES (:C, 'ARTICULO ' || :C, 'UND', IIF(MOD(:I, 2) = 0, 0, 19));"
    "    INSERT INTO CONTABIL_ARTICULO (ARTI_COD, COAR_CTAINV, COAR_CTAIVAC, COAR_CTACONS)"
    "      VALUES (:C, '14350101', '240810', '14350101');"
    "    I = I + 1;"
    "  END "
    "END",
    "UPDATE CONFIGURACION SET CONF_VALOR = '429581' WHERE CONF_MODULO = 'CONTABILIDAD' AND CONF_CATEGORIA = 'COMPRAS'"
    " AND CONF_PROPIEDAD = 'CUENTA DE AJUSTE AL PESO'",
    "UPDATE CONFIGURACION SET CONF_VALOR = 'NO' WHERE CONF_MODULO = 'COMPRAS' AND CONF_CATEGORIA = 'FACTURAS'"
    " AND CONF_PROPIEDAD IN ('NUMERO DE FACTURA DEL PROVEEDOR OBLIGATORIO', 'VERIFICAR CODIGOS DE LA ORDEN')",
};

struct Compras {
    Compras()
    {
        factura_prueba::conecte(m, carpeta);
        {
            db::Transaction t(*m.dm.compania());
            for (const char* sql : maestros)
                m.dm.compania()->executeImmediate(t, QString::fromUtf8(sql));
            t.commit();
        }
        m.dm.cargue_configuracion();
        r = std::make_unique<RegistrosFactura>(m.contexto);
        r->abra();
        egreso = std::make_unique<EgresoCompra>(m.contexto);
        egreso->abra();
        guardado = std::make_unique<GuardadoFactura>(m.contexto, *r, *egreso, GuardadoFactura::Ventana{});
    }

    void tecleada()
    {
        r->CFactura[u"TERC_NIT"].setText("800100200");
        dataset::RecordSet& d = r->CDetalle;
        for (int i = 0; i < lineas; ++i) {
            d.append();
            d[u"ARTI_COD"].setText(QStringLiteral("A%1").arg(i, 3, 10, QChar('0')));
            d[u"FCDE_FACTOR"].setText("1");
            d[u"FCDE_UNIDAD"].setText("UND");
            d[u"FCDE_PRUNIT"].setAmount(Amount::fromScaled(10000000 + 12345 * i));
            d[u"FCDE_CANT"].setInt(1 + i % 12);
            d.post();
        }
    }

    db::testdb::ScratchFolder carpeta;
    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    ModulosDatos m{mensajes};
    std::unique_ptr<RegistrosFactura> r;
    std::unique_ptr<EgresoCompra> egreso;
    std::unique_ptr<GuardadoFactura> guardado;
};

Compras* compras = nullptr;

// Typed untimed; the save timed from F2 to the next empty invoice.
void BM_GrabarFactura100(benchmark::State& state)
{
    for (auto _ : state) {
        compras->tecleada();
        const auto dichos = compras->mensajes.texts().size();
        const auto inicio = std::chrono::steady_clock::now();
        const GuardadoFactura::Paso paso = compras->guardado->grabe();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
        if (paso != GuardadoFactura::Paso::Grabada || compras->mensajes.texts().size() != dichos) {
            state.SkipWithError(compras->mensajes.texts().constLast().toStdString().c_str());
            break;
        }
    }
}

double percentil_99(const std::vector<double>& tiempos)
{
    std::vector<double> t = tiempos;
    std::sort(t.begin(), t.end());
    return t[std::min(t.size() - 1, static_cast<size_t>(0.99 * static_cast<double>(t.size())))];
}

} // namespace

int main(int argc, char** argv)
{
    db::testdb::prepareEmbeddedClient();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QCoreApplication app(argc, argv);
    Compras datos;
    compras = &datos;
    benchmark::RegisterBenchmark("GuardadoFactura/100Lineas", BM_GrabarFactura100)
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1)->Repetitions(100)
        ->ComputeStatistics("p99", percentil_99)->ReportAggregatesOnly(true);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
