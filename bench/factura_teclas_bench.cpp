// The purchase invoice window on a 1,000-line invoice with per-article
// withholdings on: how long a key takes, from its event to the end of its
// handlers, for the three keys a clerk presses most — a digit typed in the
// quantity cell, Enter leaving a line for the next one, and the cursor
// moved to another line. Each key is timed on its own; the median and the
// 99th percentile of the samples are reported in milliseconds.

#include "app/testing/InstalacionDePrueba.h"
#include "app/testing/ModuloDePrueba.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/DataGrid.h"
#include "purchasing/invoice/RegistrosFactura.h"
#include "purchasing/invoice/Tffactcomp.h"

#include <benchmark/benchmark.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int lineas = 1000;
constexpr int muestras = 400;

const QStringList maestros = {
    "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('800100200', 'FERRETERIA UNO', 'S')",
    "INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_RTFTEBASE, PROV_RETEFTE, PROV_RTEIVA, PROV_RTEICA,"
    " PROV_DIASPAGO) VALUES ('800100200', '01', 0, 0, 15, 6.9, 30)",
    "UPDATE OR INSERT INTO CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)"
    " VALUES ('COMPRAS', 'DOCUMENTOS', 'CALCULAR RETENCIONES POR ARTICULO', 'SI')"
    " MATCHING (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)",
    "UPDATE OR INSERT INTO CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)"
    " VALUES ('COMPRAS', 'FACTURAS', 'VERIFICAR CODIGOS DE LA ORDEN', 'NO')"
    " MATCHING (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)",
    "UPDATE OR INSERT INTO CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)"
    " VALUES ('COMPRAS', 'FACTURAS', 'NUMERO DE FACTURA DEL PROVEEDOR OBLIGATORIO', 'NO')"
    " MATCHING (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)",
};

QString codigo(int i) { return QStringLiteral("B%1").arg(i % 100, 3, 10, QChar(u'0')); }

// A hundred articles of 19 % and 5 %, each with a box of twelve, the
// supplier's cost and its own withholding rate and minimum base.
QStringList articulos()
{
    QStringList s;
    for (int i = 0; i < 100; ++i) {
        const QString c = codigo(i);
        s << QStringLiteral("INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ESAR_COD)"
                            " VALUES ('%1', 'ARTICULO %1', 'UND', %2, 'A')")
                 .arg(c, i % 2 == 0 ? QStringLiteral("19") : QStringLiteral("5"))
          << QStringLiteral("INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_ACTIVA)"
                            " VALUES ('%1', 'CAJA', 12, 12, 'S')")
                 .arg(c)
          << QStringLiteral("INSERT INTO PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COSTO, PVAR_FECHA)"
                            " VALUES ('800100200', '%1', %2, '2020-01-01')")
                 .arg(c)
                 .arg(100 + i)
          << QStringLiteral("UPDATE OR INSERT INTO CONTABIL_ARTICULO (ARTI_COD, COAR_RTFTE, COAR_RTBASE)"
                            " VALUES ('%1', 2.5, %2) MATCHING (ARTI_COD)")
                 .arg(c)
                 .arg(i % 7 * 1000);
    }
    return s;
}

// The signed-in program with the invoice window open and its 1,000 lines
// entered through the window's records, as the rules enter typed lines.
struct Factura {
    Factura()
    {
        for (const QString& sql : maestros + articulos()) {
            try {
                instalacion.ejecute(QStringLiteral("compania"), QStringList{sql});
            } catch (const std::exception& e) {
                throw std::runtime_error(sql.left(80).toStdString() + ": " + e.what());
            }
        }
        if (!modulo.ingrese({"ENTRADA", "ADMIN", "001", instalacion.claveCifrada()}))
            throw std::runtime_error(modulo.textos().join('\n').toStdString());
        modulo.principal->resize(1280, 800);
        modulo.principal->show();
        if (!QTest::qWaitForWindowExposed(modulo.principal.get()))
            throw std::runtime_error("the main window was never shown");
        ventana = new Tffactcomp(modulo.contexto);
        ventana->showInMdi(*modulo.principal->areaMdi());
        QCoreApplication::processEvents();
        dataset::RecordSet& f = ventana->registros().CFactura;
        f[u"TERC_NIT"].setText(QStringLiteral("800100200"));
        dataset::RecordSet& d = ventana->registros().CDetalle;
        for (int i = 0; i < lineas; ++i) {
            d.append();
            d[u"FCDE_CODBAR"].setText(codigo(i));
            d[u"FCDE_CANT"].setText(QString::number(1 + i % 9));
            d.post();
        }
        if (!modulo.textos().isEmpty())
            throw std::runtime_error(modulo.textos().join('\n').toStdString());
        grilla()->view()->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }

    grid::DataGrid* grilla() const { return ventana->Grilla; }
    QWidget* foco() const { return QApplication::focusWidget(); }
    // The cursor on a line of the middle of the invoice, in a cell, no editor open.
    void vaya_a(int fila, const char16_t* campo)
    {
        grid::DataGrid& g = *grilla();
        QTest::keyClick(foco(), Qt::Key_Escape); // closes an editor left open, if any
        dataset::RecordSet& d = ventana->registros().CDetalle;
        if (d.state() != dataset::State::Browse)
            d.post();
        d.moveTo(fila);
        g.setCurrentColumn(g.columnOf(campo));
        g.view()->setFocus(Qt::OtherFocusReason);
        QCoreApplication::processEvents();
    }

    InstalacionDePrueba instalacion;
    ModuloDePrueba modulo;
    QPointer<Tffactcomp> ventana;
};

Factura* factura = nullptr;

// The key's event delivered and every handler it started run: the event
// loop is drained before the clock stops, so posted work and the repaint
// count too. Wall time, and the thread's processor time beside it, which
// a machine busy with other work does not inflate.
struct Muestra {
    double reloj_ms;
    double cpu_ms;
};

double cpu_ms()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

Muestra ms_de(Qt::Key tecla, QWidget* destino, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    const double cpu = cpu_ms();
    const auto inicio = std::chrono::steady_clock::now();
    QTest::keyClick(destino, tecla, mod);
    QCoreApplication::processEvents();
    return {std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count(),
            cpu_ms() - cpu};
}

void informe(benchmark::State& state, const std::vector<Muestra>& muestras_tomadas)
{
    const auto percentiles = [&](double Muestra::*medida, const char* nombre) {
        std::vector<double> ms;
        for (const Muestra& m : muestras_tomadas)
            ms.push_back(m.*medida);
        std::sort(ms.begin(), ms.end());
        const auto percentil = [&](double p) {
            return ms[std::min(ms.size() - 1, static_cast<size_t>(p * static_cast<double>(ms.size())))];
        };
        state.counters[std::string(nombre) + "p50_ms"] = percentil(0.50);
        state.counters[std::string(nombre) + "p99_ms"] = percentil(0.99);
    };
    percentiles(&Muestra::reloj_ms, "");
    percentiles(&Muestra::cpu_ms, "cpu_");
    state.counters["samples"] = static_cast<double>(muestras_tomadas.size());
}

int fila_de(int muestra) { return 100 + (muestra * 7) % 800; }

// A digit typed in the quantity cell of a line: the cell editor opens with it.
void BM_DigitoEnCantidad(benchmark::State& state)
{
    std::vector<Muestra> ms;
    for (auto _ : state) {
        for (int i = 0; i < muestras; ++i) {
            factura->vaya_a(fila_de(i), u"FCDE_CANT");
            ms.push_back(ms_de(Qt::Key_7, factura->foco()));
            const auto* editor = qobject_cast<const QLineEdit*>(factura->foco());
            if (!editor || editor->text() != u"7") {
                state.SkipWithError("the digit opened no cell editor");
                return;
            }
        }
    }
    factura->vaya_a(0, u"FCDE_CODBAR");
    informe(state, ms);
}

// The quantity changed and Enter pressed on the line's last cell: the line
// is posted (calculation, withholding share, totals, footers) and the next
// line is entered (its article read again).
void BM_EnterDejaLaLinea(benchmark::State& state)
{
    std::vector<Muestra> ms;
    grid::DataGrid& g = *factura->grilla();
    for (auto _ : state) {
        for (int i = 0; i < muestras; ++i) {
            factura->vaya_a(fila_de(i), u"FCDE_CANT");
            QTest::keyClick(factura->foco(), Qt::Key_3);
            QTest::keyClick(factura->foco(), Qt::Key_Return); // the quantity written
            g.setCurrentColumn(g.columnOf(u"FCDE_DTOPORC"));
            QCoreApplication::processEvents();
            ms.push_back(ms_de(Qt::Key_Return, factura->foco()));
            const dataset::RecordSet& d = factura->ventana->registros().CDetalle;
            if (d.recNo() != fila_de(i) + 1 || d.valueAt(fila_de(i), d.fieldIndex(u"FCDE_CANT")).toText() != u"3") {
                state.SkipWithError("Enter did not post the line and move to the next one");
                return;
            }
        }
    }
    factura->vaya_a(0, u"FCDE_CODBAR");
    informe(state, ms);
}

// The cursor moved down to the next line, the current one unchanged.
void BM_CursorAOtraLinea(benchmark::State& state)
{
    std::vector<Muestra> ms;
    for (auto _ : state) {
        for (int i = 0; i < muestras; ++i) {
            factura->vaya_a(fila_de(i), u"FCDE_CANT");
            ms.push_back(ms_de(Qt::Key_Down, factura->foco()));
            if (factura->ventana->registros().CDetalle.recNo() != fila_de(i) + 1) {
                state.SkipWithError("Down did not move to the next line");
                return;
            }
        }
    }
    factura->vaya_a(0, u"FCDE_CODBAR");
    informe(state, ms);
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
    Factura datos;
    factura = &datos;
    using Medida = void (*)(benchmark::State&);
    const std::pair<const char*, Medida> medidas[] = {{"Factura1000/DigitoEnCantidad", BM_DigitoEnCantidad},
                                                       {"Factura1000/EnterDejaLaLinea", BM_EnterDejaLaLinea},
                                                       {"Factura1000/CursorAOtraLinea", BM_CursorAOtraLinea}};
    for (const auto& [nombre, medida] : medidas)
        benchmark::RegisterBenchmark(nombre, medida)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
