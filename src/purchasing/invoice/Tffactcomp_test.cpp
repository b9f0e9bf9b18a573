// The purchase invoice window on the demo installation, opened from its
// route and typed from the keyboard only, as a clerk types a supplier's
// invoice.
#include "purchasing/invoice/testing/VentanaFacturaDePrueba.h"

#include <QFrame>

#include <iostream>

namespace {

using factura_prueba::a;

class FacturaDeCompra : public factura_prueba::VentanaFacturaDePrueba {
protected:
    void SetUp() override { abra(); }
};

} // namespace

TEST_F(FacturaDeCompra, ElDependienteDigitaCincoLineasSoloConElTeclado)
{
    cabecera_tecleada();
    ASSERT_FALSE(HasFatalFailure());

    struct Linea {
        const char* codigo;
        const char* cantidad;
        const char* unidad;  // typed over the proposed unit, or null
        const char* lote;    // given by the warehouse, which does not manage lots
        Amount costo;        // the supplier's cost in the line's unit
        Amount iva;          // per cent
    };
    const Linea filas[] = {
        {"TOR", "3", nullptr, nullptr, a("100"), a("19")},
        {"CLA", "10", nullptr, nullptr, a("250"), a("19")},
        {"TOR", "2", "CAJA", nullptr, a("1200"), a("19")},
        {"JAR120", "4", nullptr, "1", a("5000"), a("5")},
        {"ARR500", "25", nullptr, nullptr, a("1800"), a("0")},
    };
    int linea = 0;
    for (const Linea& l : filas) {
        const int antes = teclas;
        teclee(QString::fromLatin1(l.codigo));
        tecla(Qt::Key_Return);
        ASSERT_EQ(ventana->Grilla->currentField(), QStringLiteral("FCDE_CANT")) << l.codigo << " at " << ventana->Grilla->currentField().toStdString() << " " << lineas()[u"ARTI_COD"].asText().toStdString() << modulo.textos().join(u'|').toStdString();
        teclee(QString::fromLatin1(l.cantidad));
        if (l.unidad) {
            tecla(Qt::Key_Return);
            ASSERT_EQ(ventana->Grilla->currentField(), QStringLiteral("FCDE_UNIDAD"));
            teclee(QString::fromLatin1(l.unidad));
        }
        // Down posts the line and starts the next one.
        tecla(Qt::Key_Down);
        const int extra = teclas - antes - static_cast<int>(qstrlen(l.codigo)) - static_cast<int>(qstrlen(l.cantidad));
        std::cout << "line " << linea + 1 << " (" << l.codigo << "): " << teclas - antes << " keys, " << extra
                  << " besides code and quantity\n";

        ASSERT_EQ(lineas().recordCount(), linea + 2) << l.codigo << " " << modulo.textos().join('|').toStdString();
        const int fila = linea;
        const auto valor = [&](const char16_t* campo) { return lineas().valueAt(fila, lineas().fieldIndex(campo)); };
        const Amount cantidad = a(l.cantidad);
        const Amount base = cantidad * l.costo;
        EXPECT_EQ(valor(u"ARTI_COD").toText(), QString::fromLatin1(l.codigo));
        EXPECT_EQ(valor(u"FCDE_CANT").toAmount(), cantidad);
        EXPECT_EQ(valor(u"FCDE_PRUNIT").toAmount(), l.costo) << l.codigo;
        EXPECT_EQ(valor(u"FCDE_IVAMONTO").toAmount(), base * l.iva / a("100")) << l.codigo;
        EXPECT_EQ(valor(u"FCDE_TOTAL").toAmount(), base + base * l.iva / a("100")) << l.codigo;
        if (l.unidad) {
            EXPECT_EQ(valor(u"FCDE_UNIDAD").toText(), QString::fromLatin1(l.unidad));
        }
        if (l.lote) {
            EXPECT_EQ(valor(u"FCDE_LOTE").toText(), QString::fromLatin1(l.lote));
            EXPECT_EQ(valor(u"LOTE_VENCE").toDate(), QDate(9999, 12, 31));
        }
        ++linea;

        // What the window shows follows the lines at every step.
        grid::DataGrid& g = *ventana->Grilla;
        EXPECT_EQ(g.footerText(g.columnOf(u"FCDE_TOTAL")), formato(suma(u"FCDE_TOTAL")));
        EXPECT_EQ(g.footerText(g.columnOf(u"FCDE_IVAMONTO")), formato(suma(u"FCDE_IVAMONTO")));
        EXPECT_EQ(ventana->SumaMercancia->text(), formato(ventana->registros().calculo.suma_mercancia()));
        EXPECT_EQ(ventana->NetoPagar->text(), formato(cabecera()[u"FACO_TOTAL"].asAmount()));
        // Enter after the code and Down after the quantity; a unit typed
        // over the proposed one costs Enter and its letters.
        const int unidad = l.unidad ? 1 + static_cast<int>(qstrlen(l.unidad)) : 0;
        EXPECT_LE(extra - unidad, 2) << l.codigo;
        EXPECT_EQ(ventana->Grilla->currentField(), QStringLiteral("FCDE_CODBAR")) << "the next line starts at its code";
    }
    // 300 + 2,500 + 2,400 + 20,000 + 45,000 of goods; 19 % of 5,200 and 5 % of 20,000.
    EXPECT_EQ(ventana->SumaMercancia->text(), formato(a("70200")));
    EXPECT_EQ(cabecera()[u"FACO_TOTAL"].asAmount(), a("72188"));
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('|').toStdString();
}

TEST_F(FacturaDeCompra, F5MuestraElPanelDeLaLineaYF5OEscVuelvenALaGrilla)
{
    cabecera_tecleada();
    ASSERT_FALSE(HasFatalFailure());
    teclee(QStringLiteral("TOR"));
    tecla(Qt::Key_Return);
    teclee(QStringLiteral("3"));
    for (const Qt::Key vuelta : {Qt::Key_F5, Qt::Key_Escape}) {
        SCOPED_TRACE(vuelta == Qt::Key_F5 ? "F5" : "Esc");
        tecla(Qt::Key_F5);
        ASSERT_TRUE(ventana->PanelLinea->isVisible());
        EXPECT_EQ(foco(), QStringLiteral("BodegaLinea"));
        EXPECT_EQ(lineas()[u"FCDE_CANT"].asAmount(), a("3")) << "the quantity typed is written first";

        tecla(vuelta);
        EXPECT_FALSE(ventana->PanelLinea->isVisible());
        EXPECT_TRUE(ventana->Grilla->view()->hasFocus()) << foco().toStdString();
        EXPECT_TRUE(ventana) << "the window stays open";
    }
    EXPECT_EQ(lineas()[u"ARTI_COD"].asText(), QStringLiteral("TOR"));
    EXPECT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('|').toStdString();
}

TEST_F(FacturaDeCompra, EscConLineasPreguntaYSoloSiCierraLaVentana)
{
    cabecera_tecleada();
    ASSERT_FALSE(HasFatalFailure());
    linea_tecleada(QStringLiteral("TOR"), QStringLiteral("3"));
    const QString pregunta = QStringLiteral("Si cancela ahora perderá los datos no grabados, continuar?");

    modulo.mensajes.answerYesNo(false);
    tecla(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(ventana) << "No keeps the invoice";
    EXPECT_TRUE(modulo.textos().join('|').contains(pregunta)) << modulo.textos().join('|').toStdString();
    EXPECT_EQ(lineas().valueAt(0, lineas().fieldIndex(u"ARTI_COD")).toText(), QStringLiteral("TOR"));

    modulo.mensajes.answerYesNo(true);
    tecla(Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ventana) << "Yes closes it";
    EXPECT_EQ(modulo.mensajes.pendingAnswers(), 0);
    EXPECT_TRUE(modulo.mensajes.failures().isEmpty()) << modulo.mensajes.failures().join('|').toStdString();
}
