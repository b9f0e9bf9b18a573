#pragma once
// The purchase invoice window of the signed-in demo program, typed from the
// keyboard as a clerk types a supplier's invoice, with the keys counted.

#include "purchasing/invoice/Tffactcomp.h"

#include "app/testing/InstalacionDePrueba.h"
#include "app/testing/ModuloDePrueba.h"
#include "platform/amount/AmountFormat.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/editors/FieldLabel.h"
#include "platform/widgets/editors/FieldLineEdit.h"
#include "platform/widgets/grid/DataGrid.h"
#include "purchasing/calculation/CalculoDocumento.h"
#include "purchasing/invoice/RegistrosFactura.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <functional>

namespace factura_prueba {

inline Amount a(const char* texto) { return *Amount::fromString(QString::fromLatin1(texto)); }

// A configuration value of the purchasing module, as a statement for abra().
inline QString configuracion(const char* categoria, const char* propiedad, const char* valor)
{
    return QStringLiteral("UPDATE OR INSERT INTO CONFIGURACION (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR)"
                          " VALUES ('COMPRAS', '%1', '%2', '%3') MATCHING (CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD)")
        .arg(QLatin1String(categoria), QLatin1String(propiedad), QLatin1String(valor));
}

// Acts on the next modal window as soon as it is up (a search the window
// opens in its own event loop); a window still open after two seconds is
// closed so that no test hangs on it.
inline void en_la_modal(std::function<void(QWidget&)> accion)
{
    auto* espera = new QTimer(qApp);
    QObject::connect(espera, &QTimer::timeout, [espera, accion = std::move(accion)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        espera->stop();
        espera->deleteLater();
        accion(*modal);
        QTimer::singleShot(2000, [] {
            if (QWidget* abierta = QApplication::activeModalWidget())
                abierta->close();
        });
    });
    espera->start(5);
}

// The invoice print window that every save opens, closed with Esc as soon as
// it is up (as a clerk who does not print would), and counted.
class ImpresionesCerradas {
public:
    ImpresionesCerradas()
    {
        QObject::connect(&reloj_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal->objectName() != QLatin1String("Tfimprfacturac") || modal == ultima_)
                return;
            ultima_ = modal;
            ++abiertas;
            QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Escape);
        });
        reloj_.start(5);
    }
    int abiertas = 0;

private:
    QTimer reloj_;
    QPointer<QWidget> ultima_;
};

class VentanaFacturaDePrueba : public ::testing::Test {
protected:
    VentanaFacturaDePrueba() = default;
    // The installation's databases in `carpetaBases` (a folder a server
    // opens), with `otrosUsuarios` besides the demo's; `ingreso` then says
    // who signs in where.
    VentanaFacturaDePrueba(const QString& carpetaBases, const QStringList& otrosUsuarios)
        : instalacion(carpetaBases, otrosUsuarios)
    {
    }

    // The demo company with the suppliers and goods the invoices are typed
    // with; `extra` runs on it before the clerk signs in.
    void abra(const QStringList& extra = {})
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
        if (!extra.isEmpty())
            instalacion.ejecute(QStringLiteral("compania"), extra);
        if (ingreso.isEmpty())
            ingreso = QStringList{"ENTRADA", "ADMIN", "001", instalacion.claveCifrada()};
        ASSERT_TRUE(modulo.ingrese(ingreso)) << modulo.textos().join('\n').toStdString();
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
    // The sign-in's command line; the demo's administrator on the local
    // databases when empty.
    QStringList ingreso;
    ModuloDePrueba modulo;
    QPointer<Tffactcomp> ventana;
    ImpresionesCerradas impresiones;
    int teclas = 0;
};


} // namespace factura_prueba
