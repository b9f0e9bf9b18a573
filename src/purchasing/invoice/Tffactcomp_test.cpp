// The purchase invoice window on the demo installation, opened from its
// route and typed from the keyboard only, as a clerk types a supplier's
// invoice.
#include "purchasing/invoice/Tffactcomp.h"

#include "app/navegacion/Navegador.h"
#include "app/testing/InstalacionDePrueba.h"
#include "app/testing/ModuloDePrueba.h"
#include "platform/amount/AmountFormat.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/editors/FieldLabel.h"
#include "platform/widgets/editors/FieldLineEdit.h"
#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/window/MainStatusBar.h"
#include "purchasing/calculation/CalculoDocumento.h"
#include "purchasing/invoice/RegistrosFactura.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <iostream>

namespace {

Amount a(const char* texto) { return *Amount::fromString(QString::fromLatin1(texto)); }

class FacturaDeCompra : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A supplier without withholdings and goods of 19 % with the costs
        // it sells them at; the demo's lot-managed syrup is bought from it too.
        instalacion.ejecute(QStringLiteral("compania"), {
            "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('800100200', 'FERRETERIA UNO', 'S')",
            "INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_RTFTEBASE, PROV_RETEFTE, PROV_RTEIVA, PROV_RTEICA,"
            " PROV_DIASPAGO) VALUES ('800100200', '01', 0, 0, 0, 0, 30)",
            "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ESAR_COD)"
            " VALUES ('TOR', 'TORNILLO', 'UND', 19, 'A')",
            "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD, ESAR_COD)"
            " VALUES ('CLA', 'CLAVO', 'UND', 19, 'A')",
            "INSERT INTO UNIDAD_ARTICULO (ARTI_COD, UNAR_UNIDAD, UNAR_FACCAN, UNAR_FACPRE, UNAR_ACTIVA)"
            " VALUES ('TOR', 'CAJA', 12, 12, 'S')",
            "INSERT INTO PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COSTO, PVAR_FECHA)"
            " VALUES ('800100200', 'TOR', 100, '2020-01-01')",
            "INSERT INTO PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COSTO, PVAR_FECHA)"
            " VALUES ('800100200', 'CLA', 250, '2020-01-01')",
            "INSERT INTO PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COSTO, PVAR_FECHA)"
            " VALUES ('800100200', 'ARR500', 1800, '2020-01-01')",
            "INSERT INTO PROVEEDOR_ARTICULO (TERC_NIT, ARTI_COD, PVAR_COSTO, PVAR_FECHA)"
            " VALUES ('800100200', 'JAR120', 5000, '2020-01-01')",
            // Invoices typed without an order brought in.
            "UPDATE OR INSERT INTO CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)"
            " VALUES ('COMPRAS', 'FACTURAS', 'VERIFICAR CODIGOS DE LA ORDEN', 'NO')"
            " MATCHING (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)",
            // Every line in the header's warehouse.
            "UPDATE OR INSERT INTO CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)"
            " VALUES ('COMPRAS', 'DOCUMENTOS', 'PERMITIR CAMBIAR BODEGA POR ITEM', 'NO')"
            " MATCHING (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)",
        });
        ASSERT_TRUE(modulo.ingrese({"ENTRADA", "ADMIN", "001", instalacion.claveCifrada()}))
            << modulo.textos().join('\n').toStdString();
        modulo.principal->resize(1280, 800);
        modulo.principal->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(modulo.principal.get()));
        ventana = new Tffactcomp(modulo.contexto);
        ventana->showInMdi(*modulo.principal->areaMdi());
        QCoreApplication::processEvents();
    }

    // Keys as the clerk types them, each to whatever has the focus then,
    // counted.
    void teclee(const QString& texto)
    {
        for (const QChar c : texto) {
            QTest::keyClicks(QApplication::focusWidget(), QString(c));
            QCoreApplication::processEvents();
            ++teclas;
        }
    }
    void tecla(Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), k, mod);
        QCoreApplication::processEvents();
        ++teclas;
    }
    // The header as the clerk types it: supplier invoice number, date,
    // supplier; Enter walks on into the lines.
    void cabecera_tecleada()
    {
        ASSERT_EQ(foco(), QStringLiteral("NumProv"));
        teclee(QStringLiteral("F-7781"));
        tecla(Qt::Key_Return);
        ASSERT_EQ(foco(), QStringLiteral("Fecha"));
        teclee(QStringLiteral("20260210"));
        tecla(Qt::Key_Return);
        ASSERT_EQ(foco(), QStringLiteral("Nit"));
        teclee(QStringLiteral("800100200"));
        tecla(Qt::Key_Return);
        EXPECT_EQ(ventana->NombreProveedor->text(), QStringLiteral("FERRETERIA UNO"));
        EXPECT_EQ(ventana->Dias->text(), QStringLiteral("30"));
        EXPECT_EQ(cabecera()[u"FACO_FECHA"].asDate(), QDate(2026, 2, 10));
        EXPECT_EQ(cabecera()[u"FACO_VENCE"].asDate(), QDate(2026, 3, 12));
        ASSERT_EQ(foco(), QStringLiteral("Dias"));
        while (!ventana->Grilla->isAncestorOf(QApplication::focusWidget()) && teclas < 40)
            tecla(Qt::Key_Return);
        ASSERT_TRUE(ventana->Grilla->view()->hasFocus()) << foco().toStdString();
        ASSERT_EQ(ventana->Grilla->currentField(), QStringLiteral("FCDE_CODBAR"))
            << lineas().recordCount() << " " << static_cast<int>(lineas().state()) << modulo.textos().join('|').toStdString();
    }
    // One plain line: code, Enter, quantity, Down.
    void linea_tecleada(const QString& codigo, const QString& cantidad)
    {
        teclee(codigo);
        tecla(Qt::Key_Return);
        teclee(cantidad);
        tecla(Qt::Key_Down);
    }
    QString foco() const
    {
        const QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    dataset::RecordSet& lineas() const { return ventana->registros().CDetalle; }
    dataset::RecordSet& cabecera() const { return ventana->registros().CFactura; }
    QString formato(const Amount& monto) const
    {
        return formatAmount(monto, QStringLiteral("#,##0.00"), modulo.contexto.sesion.separadores);
    }
    Amount suma(const char16_t* campo) const
    {
        Amount total;
        const int indice = lineas().fieldIndex(campo);
        for (int fila = 0; fila < lineas().recordCount(); ++fila)
            total = total + lineas().valueAt(fila, indice).toAmount();
        return total;
    }

    InstalacionDePrueba instalacion;
    ModuloDePrueba modulo;
    QPointer<Tffactcomp> ventana;
    int teclas = 0;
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
