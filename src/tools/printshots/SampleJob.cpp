#include "tools/printshots/SampleJob.h"

#include "platform/report/PrintJob.h"

namespace {

struct Line {
    const char* code;
    const char* description;
    int quantity;
    const char* unit;
    const char* cost;
    const char* total;
};

const Line lines[] = {
    {"100-001", "Tornillo hexagonal 1/4 x 2\"", 500, "UND", "180,00", "90.000,00"},
    {"100-014", "Tuerca de seguridad 1/4", 500, "UND", "95,00", "47.500,00"},
    {"200-310", "Cable encauchetado 3x12 AWG", 120, "MT", "6.850,00", "822.000,00"},
    {"200-411", "Interruptor sencillo blanco", 48, "UND", "4.200,00", "201.600,00"},
    {"300-020", "Pintura vinilo tipo 1 blanca", 12, "GL", "58.900,00", "706.800,00"},
    {"300-045", "Rodillo de felpa 9\"", 24, "UND", "12.300,00", "295.200,00"},
    {"400-101", "Cinta aislante 3M negra", 60, "UND", "3.150,00", "189.000,00"},
    {"400-220", "Silicona transparente 300 ml", 36, "UND", "9.800,00", "352.800,00"},
};

void header(report::PrintJob& job, int page)
{
    job.setFont(QStringLiteral("DejaVu Sans"), 14);
    job.textLeft(0.6, 0.5, QStringLiteral("FERRETERÍA EL PROGRESO S.A.S."));
    job.setFont(QStringLiteral("DejaVu Sans"), 9);
    job.textLeft(0.6, 0.8, QStringLiteral("NIT 900.123.456-7  ·  Calle 45 # 23-18, Bucaramanga  ·  Tel. 607 634 5566"));
    job.setFont(QStringLiteral("DejaVu Sans"), 12);
    job.textRight(7.9, 0.5, QStringLiteral("ORDEN DE COMPRA"));
    job.setFont(QStringLiteral("DejaVu Sans"), 10);
    job.textRight(7.9, 0.8, QStringLiteral("No. OC01-000231"));
    job.textRight(7.9, 1.0, QStringLiteral("Página %1 de 2").arg(page));
    job.setPen(1.5);
    job.line(0.6, 1.25, 7.9, 1.25);
    job.setPen(0.75);
}

} // namespace

report::Document sampleJob()
{
    report::PrintJob job;
    job.setTitle(QStringLiteral("Orden de compra No. OC01-000231"));
    job.setPaper(QPageSize::Letter);
    header(job, 1);
    job.box(0.6, 1.4, 7.9, 2.3);
    job.setFont(QStringLiteral("DejaVu Sans"), 9);
    job.textLeft(0.7, 1.5, QStringLiteral("Proveedor: DISTRIBUIDORA ELÉCTRICA DEL ORIENTE LTDA."));
    job.textLeft(0.7, 1.7, QStringLiteral("NIT: 804.002.317-1     Teléfono: 607 645 1200"));
    job.textLeft(0.7, 1.9, QStringLiteral("Dirección: Carrera 15 # 36-40, Bucaramanga"));
    job.textRight(7.8, 1.5, QStringLiteral("Fecha: 2026/12/24"));
    job.textRight(7.8, 1.7, QStringLiteral("Entrega: 2027/01/08"));
    job.textRight(7.8, 1.9, QStringLiteral("Plazo: 30 días"));

    const double columns[] = {0.7, 1.5, 4.4, 5.0, 6.5, 7.8};
    job.setFont(QStringLiteral("DejaVu Sans"), 9);
    job.box(0.6, 2.5, 7.9, 2.75);
    job.textLeft(columns[0], 2.55, QStringLiteral("Código"));
    job.textLeft(columns[1], 2.55, QStringLiteral("Descripción"));
    job.textRight(columns[3] - 0.1, 2.55, QStringLiteral("Cant."));
    job.textLeft(columns[3], 2.55, QStringLiteral("Und."));
    job.textRight(columns[4], 2.55, QStringLiteral("Costo unit."));
    job.textRight(columns[5], 2.55, QStringLiteral("Total"));
    double y = 2.85;
    for (const Line& line : lines) {
        job.textLeft(columns[0], y, QString::fromUtf8(line.code));
        job.textLeft(columns[1], y, QString::fromUtf8(line.description));
        job.textRight(columns[3] - 0.1, y, QString::number(line.quantity));
        job.textLeft(columns[3], y, QString::fromUtf8(line.unit));
        job.textRight(columns[4], y, QString::fromUtf8(line.cost));
        job.textRight(columns[5], y, QString::fromUtf8(line.total));
        y += 0.25;
    }
    job.line(0.6, y + 0.05, 7.9, y + 0.05);
    job.textRight(7.8, y + 0.15, QStringLiteral("Continúa en la página siguiente"));

    job.newPage();
    header(job, 2);
    job.setFont(QStringLiteral("DejaVu Sans"), 10);
    const char* totals[][2] = {{"Subtotal", "2.704.900,00"}, {"Descuento", "54.098,00"}, {"IVA 19 %", "503.652,38"},
                               {"Retención en la fuente 2,5 %", "66.270,05"}, {"Total", "3.088.184,33"}};
    y = 1.5;
    for (const auto& row : totals) {
        job.textLeft(4.6, y, QString::fromUtf8(row[0]));
        job.textRight(7.8, y, QString::fromUtf8(row[1]));
        y += 0.25;
    }
    job.box(4.5, 1.4, 7.9, y + 0.05);
    job.richText(0.6, y + 0.3, 7.9,
                 QStringLiteral("<b>Son:</b> tres millones ochenta y ocho mil ciento ochenta y cuatro pesos con "
                                "treinta y tres centavos m/cte."));
    job.richText(0.6, y + 0.9, 7.9,
                 QStringLiteral("<b>Observaciones:</b> entregar en la bodega principal de lunes a viernes, de 7:00 a "
                                "16:00, con copia de esta orden y la remisión del proveedor."));
    job.line(0.8, 9.6, 3.4, 9.6);
    job.line(5.1, 9.6, 7.7, 9.6);
    job.setFont(QStringLiteral("DejaVu Sans"), 9);
    job.textLeft(0.8, 9.65, QStringLiteral("Elaboró"));
    job.textLeft(5.1, 9.65, QStringLiteral("Aprobó"));
    return job.document();
}
