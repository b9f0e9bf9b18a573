// Reading a received 1,000-line electronic invoice as the import does: the
// file parsed, its signature checked (canonicalisation and digest of the
// whole document; the digest fails, since the lines were multiplied after
// signing, but all the work is done), and its sums reviewed. Also the same
// file inside a .zip.

#include "purchasing/einvoice/ArchivoFacturaElectronica.h"
#include "purchasing/einvoice/ReglasDocumentoElectronico.h"
#include "purchasing/einvoice/testing/Muestras.h"

#include <benchmark/benchmark.h>

namespace {

using namespace factura_electronica;

constexpr int lineas = 1000;

// The bare sample invoice with its one line repeated; the totals are
// multiplied to match, so that the review finds nothing.
QByteArray factura_de_mil_lineas()
{
    QByteArray texto = prueba::muestra(QStringLiteral("08-servimprex-invoice-fe5374.xml"));
    const qsizetype desde = texto.indexOf("<cac:InvoiceLine>");
    const qsizetype hasta = texto.indexOf("</cac:InvoiceLine>") + qsizetype(sizeof("</cac:InvoiceLine>") - 1);
    const QByteArray plantilla = texto.mid(desde, hasta - desde);
    QByteArray cuerpo;
    for (int i = 1; i <= lineas; ++i)
        cuerpo += QByteArray(plantilla).replace("<cbc:ID>1</cbc:ID>", "<cbc:ID>" + QByteArray::number(i) + "</cbc:ID>");
    QByteArray encabezado = texto.left(desde);
    encabezado.replace(">453600.00<", ">453600000.00<").replace(">86184.00<", ">86184000.00<")
        .replace(">539784.00<", ">539784000.00<").replace("<cbc:LineCountNumeric>1<", "<cbc:LineCountNumeric>1000<");
    return encabezado + cuerpo + texto.mid(hasta);
}

void revise(benchmark::State& estado, const ArchivoLeido& a)
{
    if (a.documento.lineas.size() != lineas || !revise_documento(a.documento).empty())
        estado.SkipWithError("la factura de prueba no es la esperada");
}

void BM_LeaFacturaDeMilLineas(benchmark::State& estado)
{
    const QByteArray xml = factura_de_mil_lineas();
    for (auto _ : estado) {
        const ArchivoLeido a = lea_contenido(xml, QStringLiteral("mil.xml"));
        revise(estado, a);
        benchmark::DoNotOptimize(a.documento.totales.a_pagar);
    }
    estado.counters["bytes"] = static_cast<double>(xml.size());
}
BENCHMARK(BM_LeaFacturaDeMilLineas)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_LeaFacturaDeMilLineasEnZip(benchmark::State& estado)
{
    const QByteArray zip = prueba::zip_con({{QStringLiteral("mil.pdf"), QByteArray(200000, 'p')},
                                            {QStringLiteral("mil.xml"), factura_de_mil_lineas()}});
    for (auto _ : estado) {
        const ArchivoLeido a = lea_contenido(zip, QStringLiteral("mil.zip"));
        revise(estado, a);
        benchmark::DoNotOptimize(a.documento.totales.a_pagar);
    }
}
BENCHMARK(BM_LeaFacturaDeMilLineasEnZip)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}

BENCHMARK_MAIN();
