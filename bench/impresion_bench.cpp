// A 1,000-line purchase invoice printed to PDF on a letter-size format of
// 20 lines a page: the rows read from the print procedures, the pages laid
// out by the print engine, and the PDF written, as the print window does.

#include "app/modules/ModulosDatos.h"
#include "printing/engine/MotorImpresion.h"
#include "printing/engine/testing/FormatoFactura.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/report/PagedOutput.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>

namespace {

const char* const datos[] = {
    "INSERT INTO BODEGA (BODE_COD, BODE_NOM, BODE_ACTIVA) VALUES ('01', 'PRINCIPAL', 'S')",
    "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV, TERC_DIR, TERC_CIU) "
    "VALUES ('800100200', 'PROVEEDOR UNO S.A.S.', 'S', 'CARRERA 50 # 45-12', 'MEDELLIN')",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO)"
    " VALUES (21, 'FC', '000001', 'S', 'N', 'S')",
    "INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM) VALUES ('143501', 'INVENTARIO MERCANCIAS')",
    "INSERT INTO TIPO_COMPROBANTE (TICO_COD, TICO_NOM) VALUES ('CC', 'COMPRAS')",
    "INSERT INTO PREFIJOS_CONTA (TICO_COD, PRCO_PREF) VALUES ('CC', '0000')",
    "INSERT INTO FACTURAS_COMPRA (FACO_ID, BODE_COD, TERC_NIT, PREF_PRE, FACO_NUMERO, FACO_FECHA, FACO_VENCE, "
    "FACO_TOTAL, FACO_IVAMONTO) VALUES (1, '01', '800100200', 'FC', '000001', CURRENT_DATE, CURRENT_DATE + 30, 1, 1)",
    "EXECUTE BLOCK AS DECLARE I INTEGER = 0; DECLARE C VARCHAR(15); BEGIN"
    "  WHILE (I < 100) DO BEGIN"
    "    C = 'A' || LPAD(I, 3, '0');"
    "    INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD) VALUES (:C, 'ARTICULO DE FERRETERIA ' || :C, 'UND');"
    "    I = I + 1;"
    "  END"
    "  I = 1;"
    "  WHILE (I <= 1000) DO BEGIN"
    "    INSERT INTO FACTURAS_COMPRAS_DETALLE (FACO_ID, FCDE_ITEM, ARTI_COD, BODE_COD, FCDE_CANT, FCDE_UNIDAD,"
    "      FCDE_PRUNIT, FCDE_DESC, FCDE_IVAPORC, FCDE_IVAMONTO, FCDE_TOTAL)"
    "      VALUES (1, :I, 'A' || LPAD(MOD(:I, 100), 3, '0'), '01', MOD(:I, 12) + 1, 'UND', 1000 + :I,"
    "      'ARTICULO DE FERRETERIA ' || :I, IIF(MOD(:I, 3) = 0, 0, 19), 0, 1000 + :I);"
    "    I = I + 1;"
    "  END"
    "  INSERT INTO COMPROBANTE_ENCABEZADO (ENCO_CONSEC, TICO_COD, PRCO_PREF, ENCO_NUMERO, ENCO_FECHA, ENCO_TIPOREF,"
    "    ENCO_IDREF) VALUES (1, 'CC', '0000', '000001', '20260101', 21, 1);"
    "  I = 1;"
    "  WHILE (I <= 4) DO BEGIN"
    "    INSERT INTO COMPROBANTE_DETALLE (ENCO_CONSEC, CODE_ITEM, CUEN_COD, CODE_DEBITO, CODE_CREDITO)"
    "      VALUES (1, :I, '143501', 100 * :I, 0);"
    "    I = I + 1;"
    "  END "
    "END",
};

struct Compania {
    Compania()
    {
        const QString ruta = db::testdb::copyOfTemplate("company", carpeta.path("impresion.fdb"));
        m.dm.conecte_compania(db::testdb::embeddedParams(ruta));
        {
            db::Transaction t(*m.dm.compania());
            for (const char* sql : datos)
                m.dm.compania()->executeImmediate(t, QString::fromUtf8(sql));
            impresion::prueba::escriba_formato_factura(t, QStringLiteral("FC"));
            t.commit();
        }
        core::Sesion s;
        s.modulo = QStringLiteral("COMPRAS");
        s.nombre_compania = QStringLiteral("DISTRIBUIDORA NORVALE S.A.S.");
        m.dm.inicie_sesion(std::move(s));
        m.dm.cargue_configuracion();
    }

    db::testdb::ScratchFolder carpeta;
    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    ModulosDatos m{mensajes};
};

Compania* compania = nullptr;

void BM_Factura1000APdf(benchmark::State& state)
{
    Tfdm& dm = compania->m.dm;
    int paginas = 0;
    qint64 bytes = 0;
    for (auto _ : state) {
        impresion::DocumentoImpresion doc;
        doc.letra = u'F';
        doc.tipo = 21;
        doc.identificador = 1;
        doc.con_comprobante = true;
        doc.titulo = QStringLiteral("Factura de compra No. FC000001");
        std::optional<impresion::Formato> formato;
        {
            db::Transaction tr(*dm.compania(), db::Transaction::Mode::ReadOnly);
            doc.filas = db::queryAll(tr, QStringLiteral("SELECT * FROM IMPR_FACTCOMP(:ID)"), {{QStringLiteral("ID"), 1}});
            doc.comprobante = db::queryAll(tr, QStringLiteral("SELECT * FROM IMPR_CONTABILIZACION(21, :ID)"),
                                           {{QStringLiteral("ID"), 1}});
            formato = impresion::lea_formato(tr, 21, QStringLiteral("FC"));
        }
        impresion::EntornoImpresion entorno(dm);
        entorno.moneda = {QStringLiteral("$"), QString()};
        impresion::MotorImpresion motor(entorno, *formato, doc);
        const report::Document paginado = motor.imprima();
        const QByteArray pdf = report::pdfBytes(paginado);
        paginas = int(paginado.pages.size());
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.counters["paginas"] = paginas;
    state.counters["kB"] = double(bytes) / 1024;
}

} // namespace

int main(int argc, char** argv)
{
    db::testdb::prepareEmbeddedClient();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QGuiApplication app(argc, argv);
    Compania datos_compania;
    compania = &datos_compania;
    benchmark::RegisterBenchmark("Factura1000/ImpresionAPdf", BM_Factura1000APdf)
        ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(9)->ReportAggregatesOnly(true);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
