// Posting a stored 1,000-line purchase invoice: contabil_factcomp prepares
// the pending voucher and CONTABILIZA_PENDIENTE stores it, as the invoice
// save runs them (the review window left out).

#include "app/modules/ModulosDatos.h"
#include "core/session/Sesion.h"
#include "purchasing/Tfdmcmp.h"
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
    "INSERT INTO PROYECTOS (PROY_COD, PROY_NOM) VALUES ('P1', 'SEDE')",
    "INSERT INTO CENTROS (PROY_COD, CENT_COD, CENT_NOM) VALUES ('P1', '01', 'BODEGA')",
    "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA, BODE_PROY, BODE_CENTRO) VALUES ('01', 'PRINCIPAL', 'S', 'P1', '01')",
    "INSERT INTO GRUPOS_PROVEEDORES (GRPR_COD, GRPR_NOM, GRPR_CTAPROV, GRPR_CTARTFTE, GRPR_CTARTIVA, GRPR_CTARTICA)"
    " VALUES ('01', 'NACIONALES', '220505', '236540', '236701', '236801')",
    "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('800100200', 'PROVEEDOR UNO', 'S')",
    "INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_RTFTEBASE) VALUES ('800100200', '01', 100000)",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO)"
    " VALUES (21, 'FC', '000001', 'S', 'N', 'S')",
    "INSERT INTO TIPO_COMPROBANTE (TICO_COD, TICO_NOM) VALUES ('CC', 'COMPRAS')",
    "INSERT INTO PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PREF_NUMERO) VALUES ('CC', '01', '000001')",
    "INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TERCERO) VALUES ('246005', 'CUOTAS DE FOMENTO', 'S')",
    "INSERT INTO INTERFAZ_COMPRAS (INCO_ID, TIDO_COD, PREF_PRE, INCO_NOMBRE, TICO_COD, PRCO_PRE, INCO_CONFIRMAR,"
    " INCO_INVEN, INCO_IVA, INCO_CXP, INCO_CONSUMO, INCO_RTFTE, INCO_RTIVA, INCO_RTICA, INCO_CTAEXTRA, INCO_CTADTO,"
    " INCO_CTAADIC, INCO_CENTRO) VALUES (1, 21, 'FC', 'ARTICULOS', 'CC', '01', 'N', 'A', 'A', 'P', 'A', 'A', 'P', 'P',"
    " '246005', '421040', '523550', 'B')",
    "INSERT INTO INTERFAZ_COMPRAS_CTAS (INCO_ID, INCC_ITEM, INCC_CUENTA, INCC_BASE, INCC_PORC, INCC_DB)"
    " VALUES (1, 1, '523550', 'SUBTOTAL', 0.5, 'S')",
    "INSERT INTO INTERFAZ_COMPRAS_CTAS (INCO_ID, INCC_ITEM, INCC_CUENTA, INCC_BASE, INCC_PORC, INCC_DB)"
    " VALUES (1, 2, '246005', 'SUBTOTAL', 0.5, 'N')",
    // 100 articles: VAT 0, 5 and 19, consumption tax, withholding per article.
    "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE C VARCHAR(15); BEGIN"
    "  WHILE (I < 100) DO BEGIN"
    "    C = 'A' || LPAD(I, 3, '0');"
    "    INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ARTI_CONSUMO)"
    "      VALUES (:C, 'ARTICULO ' || :C, 'UND', IIF(MOD(:I, 3) = 0, 0, IIF(MOD(:I, 3) = 1, 5, 19)), MOD(:I, 4));"
    "    INSERT INTO CONTABIL_ARTICULO (ARTI_COD, COAR_CTAINV, COAR_CTAIVAC, COAR_CTACONS, COAR_CTARTFTE,"
    "      COAR_RTFTE, COAR_RTBASE) VALUES (:C, '143501', '240810', '613520', '236540', 2.5, MOD(:I, 7) * 1000);"
    "    I = I + 1;"
    "  END "
    "END",
    "UPDATE CONFIGURACION SET CONF_VALOR = 'NO' WHERE CONF_MODULO = 'COMPRAS' AND CONF_CATEGORIA = 'FACTURAS'"
    " AND CONF_PROPIEDAD IN ('NUMERO DE FACTURA DEL PROVEEDOR OBLIGATORIO', 'VERIFICAR CODIGOS DE LA ORDEN')",
    "UPDATE CONFIGURACION SET CONF_VALOR = 'SI' WHERE CONF_MODULO = 'COMPRAS' AND CONF_CATEGORIA = 'DOCUMENTOS'"
    " AND CONF_PROPIEDAD = 'CALCULAR RETENCIONES POR ARTICULO'",
    "UPDATE CONFIGURACION SET CONF_VALOR = '429581' WHERE CONF_MODULO = 'CONTABILIDAD'"
    " AND CONF_PROPIEDAD = 'CUENTA DE AJUSTE AL PESO'",
};

const char* const plan[] = {"143501", "240810", "220505", "236540", "236701", "236801", "421040",
                            "429581", "523550", "613520"};

struct Factura {
    Factura()
    {
        const QString ruta = db::testdb::copyOfTemplate("company", carpeta.path("contabilizacion.fdb"));
        m.dm.conecte_compania(db::testdb::embeddedParams(ruta));
        core::Sesion sesion;
        sesion.usuario = QStringLiteral("COMPRAS1");
        m.dm.inicie_sesion(std::move(sesion));
        {
            db::Transaction t(*m.dm.compania());
            for (const char* codigo : plan)
                db::execute(t, QStringLiteral("EXECUTE PROCEDURE CREE_CUENTA_PUC (:C)"), {{QStringLiteral("C"), codigo}});
            for (const char* sql : maestros)
                m.dm.compania()->executeImmediate(t, QString::fromUtf8(sql));
            db::execute(t, QStringLiteral("UPDATE CUENTAS SET CUEN_CENTRO = 'S' WHERE CUEN_COD IN ('523550', '613520')"));
            t.commit();
        }
        m.dm.cargue_configuracion();
        RegistrosFactura r(m.contexto);
        r.abra();
        r.CFactura[u"TERC_NIT"].setText("800100200");
        r.CFactura[u"FACO_RTIVAPOR"].setText("15");
        r.CFactura[u"FACO_RTICAPOR"].setText("6.9");
        dataset::RecordSet& d = r.CDetalle;
        for (int i = 0; i < lineas; ++i) {
            d.append();
            d[u"ARTI_COD"].setText(QStringLiteral("A%1").arg(i % 100, 3, 10, QChar('0')));
            d[u"FCDE_FACTOR"].setText("1");
            d[u"FCDE_PRUNIT"].setAmount(Amount::fromScaled(10000000 + 12345 * i));
            d[u"FCDE_CANT"].setInt(1 + i % 12);
            d[u"FCDE_DTOPORC"].setInt(i % 3 * 5);
            d.post();
        }
        if (r.CFactura.state() != dataset::State::Browse)
            r.CFactura.post();
        if (r.CFactura.applyUpdates() != 0)
            throw std::runtime_error("the invoice was not stored");
        db::Transaction t(*m.dm.compania());
        db::execute(t, QStringLiteral("UPDATE FACTURAS_COMPRA SET FACO_ID = 1 WHERE FACO_ID = 0"));
        t.commit();
    }

    db::testdb::ScratchFolder carpeta;
    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    ModulosDatos m{mensajes};
};

Factura* factura = nullptr;

// Each run posts the invoice as its save does, the first time: the voucher
// stored by the run before is taken away, untimed (replacing it is the
// consultation's re-posting, not the save's).
void BM_ContabilizarFactura1000(benchmark::State& state)
{
    Contexto& c = factura->m.contexto;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        const int pendiente = c.dmcmp.contabilice_facturac(c, 1, 1);
        if (pendiente != 0)
            Tfdmcmp::contabilice_pendiente(c, pendiente);
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count());
        if (pendiente == 0 || !factura->mensajes.texts().isEmpty()) {
            state.SkipWithError("the invoice did not post cleanly");
            break;
        }
        db::Transaction t(*factura->m.dm.compania());
        db::execute(t, QStringLiteral("DELETE FROM COMPROBANTE_ENCABEZADO WHERE ENCO_TIPOREF = 21 AND ENCO_IDREF = 1"));
        t.commit();
    }
}
BENCHMARK(BM_ContabilizarFactura1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(9)
    ->ReportAggregatesOnly(true);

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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
