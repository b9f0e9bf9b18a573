// A received 1,000-line electronic invoice imported into the purchase
// invoice window: the file read and its signature checked, every line
// matched to one of 100 articles and typed through the window's rules, the
// sums checked against the file.

#include "app/testing/InstalacionDePrueba.h"
#include "app/testing/ModuloDePrueba.h"
#include "platform/dataset/RecordSet.h"
#include "platform/db/testing/TestDatabases.h"
#include "purchasing/einvoice/ImportacionFactura.h"
#include "purchasing/einvoice/testing/Muestras.h"
#include "purchasing/invoice/RegistrosFactura.h"
#include "purchasing/invoice/ReglasFactura.h"
#include "purchasing/invoice/Tffactcomp.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

namespace {

constexpr int lineas = 1000;
constexpr int articulos = 100;

QString codigo(int i) { return QStringLiteral("A%1").arg(i % articulos, 3, 10, QLatin1Char('0')); }

// The ICOMALLAS sample with its line repeated over 100 article codes and
// its totals multiplied to match.
QByteArray factura_de_mil_lineas()
{
    QByteArray texto = factura_electronica::prueba::muestra(QStringLiteral("02-icomallas-attached-fmae6282.xml"));
    const qsizetype desde = texto.indexOf("<cac:InvoiceLine>");
    const qsizetype hasta = texto.indexOf("</cac:InvoiceLine>") + qsizetype(sizeof("</cac:InvoiceLine>") - 1);
    const QByteArray plantilla = texto.mid(desde, hasta - desde);
    QByteArray cuerpo;
    for (int i = 1; i <= lineas; ++i)
        cuerpo += QByteArray(plantilla)
                      .replace("<cbc:ID>1</cbc:ID>", "<cbc:ID>" + QByteArray::number(i) + "</cbc:ID>")
                      .replace("schemeID=\"999\">30300<", "schemeID=\"999\">" + codigo(i).toLatin1() + "<");
    QByteArray encabezado = texto.left(desde);
    encabezado.replace(">248000.00<", ">248000000.00<").replace(">47120.00<", ">47120000.00<")
        .replace(">295120.00<", ">295120000.00<").replace("<cbc:LineCountNumeric>1<", "<cbc:LineCountNumeric>1000<");
    return encabezado + cuerpo + texto.mid(hasta);
}

struct Ventana {
    Ventana()
    {
        instalacion.ejecute(QStringLiteral("compartida"), QStringLiteral("UPDATE COMPANIA SET COMP_NIT = '900341778'"), {});
        QStringList s = {
            "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('805007404', 'ICOMALLAS S. A.', 'S')",
            "INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_RTFTEBASE, PROV_RETEFTE, PROV_RTEIVA, PROV_RTEICA,"
            " PROV_DIASPAGO) VALUES ('805007404', '01', 0, 0, 0, 0, 0)",
            "UPDATE OR INSERT INTO CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)"
            " VALUES ('COMPRAS', 'FACTURAS', 'VERIFICAR CODIGOS DE LA ORDEN', 'NO')"
            " MATCHING (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)"};
        for (int i = 0; i < articulos; ++i)
            s << QStringLiteral("INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ESAR_COD)"
                                " VALUES ('%1', 'ARTICULO %1', 'UND', 19, 'A')").arg(codigo(i));
        instalacion.ejecute(QStringLiteral("compania"), s);
        if (!modulo.ingrese({"ENTRADA", "ADMIN", "001", instalacion.claveCifrada()}))
            throw std::runtime_error(modulo.textos().join('\n').toStdString());
        modulo.principal->resize(1280, 800);
        modulo.principal->show();
        if (!QTest::qWaitForWindowExposed(modulo.principal.get()))
            throw std::runtime_error("the main window was never shown");
        ventana = new Tffactcomp(modulo.contexto);
        ventana->showInMdi(*modulo.principal->areaMdi());
        QCoreApplication::processEvents();
        ruta = carpeta.filePath(QStringLiteral("mil.xml"));
        QFile f(ruta);
        if (!f.open(QIODevice::WriteOnly))
            throw std::runtime_error("no temporary file");
        f.write(factura_de_mil_lineas());
    }

    QTemporaryDir carpeta;
    QString ruta;
    InstalacionDePrueba instalacion;
    ModuloDePrueba modulo;
    QPointer<Tffactcomp> ventana;
};

Ventana* v = nullptr;

void BM_ImporteFacturaDeMilLineas(benchmark::State& estado)
{
    for (auto _ : estado) {
        estado.PauseTiming();
        v->ventana->reglas().borre_lineas();
        v->ventana->importacion().olvide();
        // The lines were repeated after signing: the clerk imports it anyway.
        v->modulo.mensajes.answerYesNo(true);
        estado.ResumeTiming();
        if (!v->ventana->importacion().importe(v->ruta)) {
            estado.SkipWithError(v->modulo.textos().join('\n').toStdString().c_str());
            return;
        }
        // Until the clerk sees it: the window's one repaint after the fill.
        QCoreApplication::processEvents();
        estado.PauseTiming();
        if (v->ventana->registros().CDetalle.recordCount() != lineas
            || !v->ventana->importacion().diferencias().empty())
            estado.SkipWithError("the window does not hold the file's invoice");
        estado.ResumeTiming();
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    db::testdb::prepareEmbeddedClient();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    QApplication app(argc, argv);
    Ventana datos;
    v = &datos;
    benchmark::RegisterBenchmark("ImporteFacturaDeMilLineas", BM_ImporteFacturaDeMilLineas)
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
