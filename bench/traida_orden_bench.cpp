// Bringing a 500-line order into a new purchase invoice by its number: the
// request and its pending lines written by the database, read back, and
// every line typed into the invoice with its calculation, as the "Orden:"
// field does when the clerk leaves it.

#include "app/modules/ModulosDatos.h"
#include "core/windows/AbridorVentanas.h"
#include "purchasing/consolidation/TraidaDocumentos.h"
#include "purchasing/invoice/RegistrosFactura.h"
#include "purchasing/invoice/ReglasFactura.h"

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

constexpr int lineas = 500;

const char* const maestros[] = {
    "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA) VALUES ('01', 'PRINCIPAL', 'S')",
    "INSERT INTO GRUPOS_PROVEEDORES (GRPR_COD, GRPR_NOM) VALUES ('01', 'NACIONALES')",
    "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('800100200', 'PROVEEDOR UNO', 'S')",
    "INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_RTFTEBASE) VALUES ('800100200', '01', 100000)",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO)"
    " VALUES (21, 'FC', '000001', 'S', 'N', 'S')",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL) VALUES (23, 'OC', '000002')",
    "INSERT INTO ORDENES_COMPRA (ORDC_ID, TERC_NIT, PREF_PRE, BODE_COD, ORDC_NUMERO, ORDC_FECHA, ORDC_VALIDEZ)"
    " VALUES (1, '800100200', 'OC', '01', '000001', CURRENT_DATE, 30)",
    "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE C VARCHAR(15); BEGIN"
    "  WHILE (I < 500) DO BEGIN"
    "    C = 'A' || LPAD(I, 3, '0');"
    "    IF (I < 100) THEN BEGIN"
    "      INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ARTI_CONSUMO)"
    "        VALUES (:C, 'ARTICULO ' || :C, 'UND', IIF(MOD(:I, 3) = 0, 0, IIF(MOD(:I, 3) = 1, 5, 19)), MOD(:I, 4));"
    "      INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE) VALUES (:C, 'CAJA', 12, 12);"
    "    END"
    "    INSERT INTO ORDENES_COMPRA_DETALLE (ORDC_ID, OCDE_ITEM, ARTI_COD, BODE_COD, OCDE_CANT, OCDE_UNIDAD, OCDE_FACTOR,"
    "      OCDE_PRUNIT, OCDE_CODBAR) VALUES (1, :I + 1, 'A' || LPAD(MOD(:I, 100), 3, '0'), '01', 1 + MOD(:I, 9),"
    "      IIF(MOD(:I, 2) = 0, 'UND', 'CAJA'), IIF(MOD(:I, 2) = 0, 1, 12), 1000 + :I, 'A' || LPAD(MOD(:I, 100), 3, '0'));"
    "    I = I + 1;"
    "  END "
    "END",
    "UPDATE CONFIGURACION SET CONF_VALOR = 'NO' WHERE CONF_MODULO = 'COMPRAS' AND CONF_CATEGORIA = 'FACTURAS'"
    " AND CONF_PROPIEDAD IN ('NUMERO DE FACTURA DEL PROVEEDOR OBLIGATORIO', 'VERIFICAR CODIGOS DE LA ORDEN')",
};

// Nothing opens: the order is brought by its number.
class SinVentanas : public core::AbridorVentanas {
public:
    QWidget* abra(const QString&, const QWidget*) override { return nullptr; }
    widgets::ModalResult abra_modal(const QString&, const QWidget*) override { return widgets::ModalResult::None; }
};

struct Compania {
    Compania()
    {
        const QString ruta = db::testdb::copyOfTemplate("company", carpeta.path("traida.fdb"));
        m.dm.conecte_compania(db::testdb::embeddedParams(ruta));
        m.contexto.abridor = &ventanas;
        db::Transaction t(*m.dm.compania());
        for (const char* sql : maestros)
            m.dm.compania()->executeImmediate(t, QString::fromUtf8(sql));
        t.commit();
        m.dm.cargue_configuracion();
    }

    db::testdb::ScratchFolder carpeta;
    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    ModulosDatos m{mensajes};
    SinVentanas ventanas;
};

Compania* compania = nullptr;

// The invoice window's records, rules and bringing on a new invoice.
struct Factura {
    explicit Factura(Contexto& c) : r(c), reglas(c, r)
    {
        reglas.abra();
        documento::TraidaDocumentos::Ventana v;
        v.cabecera = &r.CFactura;
        v.lineas = &r.CDetalle;
        v.borre_lineas = [this] { r.CDetalle.removeAll(); };
        v.ponga_dias = [](int) {};
        v.ponga_orden = [this](const QString& id) { r.estado.id_orden = id; };
        v.marque_orden_traida = [this] { r.estado.orden_traida = true; };
        v.marque_lineas_de_remision = [this](bool si) { r.estado.lineas_de_remision = si; };
        v.verifica_orden = [] { return false; };
        v.linea_con_lote = [this] { return r.estado.articulo_lote; };
        v.cantidades_editables = [](bool) {};
        v.recalcule_pies = [] {};
        v.antes_de_consolidar = [] { return true; };
        v.enfoque_lineas = [] {};
        v.consolidacion_por_limpiar = &r.estado.consolidacion_por_limpiar;
        traida = std::make_unique<documento::TraidaDocumentos>(c, v, documento::TraidaDocumentos::Campos{});
        r.CFactura[u"TERC_NIT"].setText("800100200");
    }
    RegistrosFactura r;
    ReglasFactura reglas;
    std::unique_ptr<documento::TraidaDocumentos> traida;
};

void BM_TraerOrden500(benchmark::State& state)
{
    Contexto& c = compania->m.contexto;
    for (auto _ : state) {
        auto factura = std::make_unique<Factura>(c);
        compania->mensajes.answerYesNo(true); // every warehouse
        const auto inicio = std::chrono::steady_clock::now();
        factura->traida->traiga(documento::TraidaDocumentos::orden, QStringLiteral("OC000001"));
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
        if (factura->r.CDetalle.recordCount() != lineas)
            state.SkipWithError("the order did not come whole");
        factura->reglas.cierre(); // its request is cleaned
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
    Compania datos;
    compania = &datos;
    benchmark::RegisterBenchmark("Factura/TraerOrden500", BM_TraerOrden500)
        ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
