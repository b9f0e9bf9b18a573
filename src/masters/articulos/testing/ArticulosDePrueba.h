#pragma once
// An article window of the signed-in demo program under test: opened by its
// route, typed into with the keys, and the company read back afterwards.

#include "app/navegacion/Navegador.h"
#include "app/testing/InstalacionDePrueba.h"
#include "app/testing/ModuloDePrueba.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

template <typename Ventana>
class ArticulosDePrueba : public ::testing::Test {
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
    static QString configure(const char* propiedad, const char* valor)
    {
        return QStringLiteral("UPDATE CONFIGURACION SET CONF_VALOR = '%1' WHERE CONF_PROPIEDAD = '%2'")
            .arg(QString::fromUtf8(valor), QString::fromUtf8(propiedad));
    }
    static QString articulo(const char* codigo, const char* grupo = "01", const char* descripcion = "PRUEBA")
    {
        return QStringLiteral("INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, GRUP_COD, TAIV_COD) "
                              "VALUES ('%1', '%3', 'UND', '%2', 0)")
            .arg(QString::fromUtf8(codigo), QString::fromUtf8(grupo), QString::fromUtf8(descripcion));
    }
    static void tecla(Qt::Key tecla, Qt::KeyboardModifiers mod = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), tecla, mod);
        QCoreApplication::processEvents();
    }
    static void teclee(const QString& texto)
    {
        QTest::keyClicks(QApplication::focusWidget(), texto);
        QCoreApplication::processEvents();
    }
    // Puts the focus on the field named `campo` in the window (or in `en`)
    // and types `texto` over what it holds.
    void escriba(const char* campo, const QString& texto, QWidget* en = nullptr)
    {
        QWidget* raiz = en ? en : static_cast<QWidget*>(ventana.data());
        auto* editor = raiz->findChild<QWidget*>(QString::fromLatin1(campo));
        ASSERT_NE(editor, nullptr) << campo;
        editor->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Delete);
        teclee(texto);
    }
    std::vector<db::Row> lea(const QString& sql, const db::Bindings& valores = {}) const
    {
        db::Database base = db::Database::attach(db::testdb::embeddedParams(
            instalacion.ubicacion() + QStringLiteral("/datos/001/norvale.fdb")));
        db::Transaction tr(base, db::Transaction::Mode::ReadOnly);
        return db::queryAll(tr, sql, valores);
    }
    // "column=value" of one article, or "" when it does not exist.
    std::string guardado(const QString& codigo, const QString& columna = QStringLiteral("ARTI_DES")) const
    {
        const auto filas = lea(QStringLiteral("SELECT %1 FROM ARTICULO WHERE ARTI_COD = :C").arg(columna),
                               {{QStringLiteral("C"), codigo}});
        return filas.empty() ? std::string() : filas.front()[0].toText().toStdString();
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
