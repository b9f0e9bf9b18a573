#pragma once
// A look-up window of the signed-in demo program under test: opened by its
// route, searched as the clerk types, its rows read back in the order shown.

#include "app/navegacion/Navegador.h"
#include "app/testing/InstalacionDePrueba.h"
#include "app/testing/ModuloDePrueba.h"
#include "platform/dataset/RecordSet.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QRadioButton>
#include <QTest>

template <typename Ventana>
class BusquedaDePrueba : public ::testing::Test {
protected:
    // `configuracion`: statements run on the company before signing in.
    void ingrese(const QStringList& configuracion = {}, const QString& usuario = QStringLiteral("ADMIN"))
    {
        if (!configuracion.isEmpty())
            instalacion.ejecute(QStringLiteral("compania"), configuracion);
        ASSERT_TRUE(modulo.ingrese({QStringLiteral("ENTRADA"), usuario, QStringLiteral("001"), instalacion.claveCifrada()}))
            << modulo.textos().join('\n').toStdString();
        modulo.principal->resize(1200, 800);
        modulo.principal->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(modulo.principal.get()));
    }
    Ventana* abra(const QString& ruta)
    {
        ventana = qobject_cast<Ventana*>(modulo.principal->navegador().abra(ruta));
        QCoreApplication::processEvents();
        return ventana;
    }
    static void tecla(Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), tecla, mod);
        QCoreApplication::processEvents();
    }
    // The choice of "Buscar en:" and the tick, then the text typed in the
    // search box (reached with Shift+F12) and Enter.
    void busque(int opcion, bool cualquiera, const QString& texto)
    {
        ventana->template findChild<QRadioButton*>(QStringLiteral("buscar_en_%1").arg(opcion))->setChecked(true);
        ventana->cualquierPosicion()->setChecked(cualquiera);
        tecla(Qt::Key_F12, Qt::ShiftModifier);
        QTest::keyClicks(QApplication::focusWidget(), texto);
        tecla(Qt::Key_Return);
    }
    // The field of the rows shown whose value starts with `prefijo`, in order.
    QStringList columna(const QString& campo, const QString& prefijo = {}) const
    {
        QStringList r;
        dataset::RecordSet& s = *ventana->CBusqueda;
        for (int i = 0; i < s.recordCount(); ++i) {
            const QString valor = s.valueAt(i, s.fieldIndex(campo)).toText();
            if (valor.startsWith(prefijo))
                r << valor;
        }
        return r;
    }
    bool cerrada() const
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return ventana.isNull();
    }

    InstalacionDePrueba instalacion;
    ModuloDePrueba modulo;
    QPointer<Ventana> ventana;
};
