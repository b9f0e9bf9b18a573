// The invoice window on a server of the test's own: invoices typed and
// saved with F2 in a loop while the server process is killed (SIGKILL) at a
// random moment of a save and started again. The window tells the clerk in
// Spanish that the connection was lost; once the server is back, F2 again
// stores that invoice once, and every invoice on the server is whole.
#include "purchasing/invoice/testing/ServidorPropio.h"
#include "purchasing/invoice/testing/VentanaFacturaDePrueba.h"

#include "core/Tfdm.h"
#include "core/errors/TextosError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>

#include <chrono>
#include <condition_variable>
#include <iostream>
#include <mutex>
#include <thread>

namespace {

using factura_prueba::a;
using factura_prueba::ServidorPropio;

// Kills the server `espera` after it is armed, unless disarmed first.
class Asesino {
public:
    Asesino(ServidorPropio& servidor, std::chrono::milliseconds espera)
        : hilo_([this, &servidor, espera] {
              std::unique_lock<std::mutex> l(m_);
              if (!cv_.wait_for(l, espera, [this] { return desarmado_; })) {
                  servidor.mate();
                  mato_ = true;
              }
          })
    {
    }
    // True when the server was killed.
    bool desarme()
    {
        {
            std::lock_guard<std::mutex> l(m_);
            desarmado_ = true;
        }
        cv_.notify_one();
        hilo_.join();
        return mato_;
    }
    ~Asesino()
    {
        if (hilo_.joinable())
            desarme();
    }

private:
    std::mutex m_;
    std::condition_variable cv_;
    bool desarmado_ = false;
    bool mato_ = false;
    std::thread hilo_;
};

class FacturaConServidorCaido : public factura_prueba::VentanaFacturaDePrueba {
protected:
    static void SetUpTestSuite()
    {
        servidor = new ServidorPropio;
        if (!servidor->arranque())
            servidor->raiz.clear();
    }
    static void TearDownTestSuite()
    {
        delete servidor;
        servidor = nullptr;
    }
    static QString carpeta() { return servidor->raiz.isEmpty() ? QString() : servidor->raiz + QStringLiteral("/datos/bases"); }

    FacturaConServidorCaido() : VentanaFacturaDePrueba(carpeta(), {servidor->usuario}) {}

    // The clerk types the invoice `numprov` of the hardware supplier: TOR 3 at
    // 100 and CLA 10 at 250, at 19 %: 3,332.
    void factura_tecleada(const QString& numprov)
    {
        ASSERT_EQ(foco(), QStringLiteral("NumProv")) << modulo.textos().join('|').toStdString();
        teclee(numprov);
        tecla(Qt::Key_Return);
        teclee(QStringLiteral("20260210"));
        tecla(Qt::Key_Return);
        teclee(QStringLiteral("800100200"));
        tecla(Qt::Key_Return);
        for (int i = 0; i < 30 && !ventana->Grilla->isAncestorOf(QApplication::focusWidget()); ++i)
            tecla(Qt::Key_Return);
        ASSERT_TRUE(ventana->Grilla->view()->hasFocus()) << foco().toStdString();
        linea_tecleada(QStringLiteral("TOR"), QStringLiteral("3"));
        linea_tecleada(QStringLiteral("CLA"), QStringLiteral("10"));
        ASSERT_EQ(lineas().recordCount(), 3) << modulo.textos().join('|').toStdString();
    }

    std::vector<db::Row> consulte(const QString& sql, const db::Bindings& valores = {})
    {
        db::Transaction t(*modulo.dm.compania(), db::Transaction::Mode::ReadOnly);
        return db::queryAll(t, sql, valores);
    }
    std::int64_t guardadas(const QString& numprov)
    {
        return consulte(QStringLiteral("SELECT COUNT(*) FROM FACTURAS_COMPRA WHERE FACO_NUMPROV = :N"),
                        {{QStringLiteral("N"), numprov}})
            .front()[0]
            .toInt();
    }

    static ServidorPropio* servidor;
};

ServidorPropio* FacturaConServidorCaido::servidor = nullptr;

TEST_F(FacturaConServidorCaido, LaVentanaDiceQueSePerdioLaConexionYLaSegundaF2GrabaUnaVez)
{
    ASSERT_FALSE(servidor->raiz.isEmpty()) << "the test server could not be started";
    const QString ubicacion = servidor->base(instalacion.ubicacion());
    ingreso = QStringList{QStringLiteral("ENTRADA"), servidor->usuario, QStringLiteral("001"),
                          instalacion.claveCifrada(servidor->clave), ubicacion};
    // Accounts for the goods and the supplier, so that every save posts.
    abra({"UPDATE ARTICULO SET GRUP_COD = '01' WHERE ARTI_COD IN ('TOR', 'CLA')",
          "INSERT INTO CONTABIL_ARTICULO (ARTI_COD, COAR_CTAINV, COAR_CTAIVAC, COAR_CTACONS, COAR_CTARTFTE)"
          " SELECT ARTI_COD, '14350101', '240810', '14350101', '236540' FROM ARTICULO WHERE ARTI_COD IN ('TOR', 'CLA')",
          "UPDATE PROVEEDORES SET PROV_CTAPAGAR = '220505' WHERE TERC_NIT = '800100200'"});
    ASSERT_FALSE(HasFatalFailure());
    const db::ConnectionParams conexion = modulo.dm.compania()->params();

    // One save undisturbed, to know how long a save takes.
    int tecleadas = 0;
    const auto siguiente = [&] { return QStringLiteral("K-%1").arg(++tecleadas); };
    QString numprov = siguiente();
    factura_tecleada(numprov);
    ASSERT_FALSE(HasFatalFailure());
    QElapsedTimer reloj;
    reloj.start();
    tecla(Qt::Key_F2);
    qint64 duracion = std::max<qint64>(reloj.elapsed(), 20);
    ASSERT_EQ(guardadas(numprov), 1) << modulo.textos().join('|').toStdString();
    ASSERT_TRUE(modulo.textos().isEmpty()) << modulo.textos().join('|').toStdString();

    constexpr int muertes = 10;
    int caidas = 0, vueltas = 0;
    QStringList vistos;
    while (caidas < muertes && vueltas < 60) {
        ++vueltas;
        numprov = siguiente();
        const int textos = static_cast<int>(modulo.textos().size());
        factura_tecleada(numprov);
        ASSERT_FALSE(HasFatalFailure());
        // A random moment of this save, as long as the last whole one took.
        Asesino asesino(*servidor, std::chrono::milliseconds(QRandomGenerator::global()->bounded(duracion + 1)));
        reloj.restart();
        tecla(Qt::Key_F2);
        const qint64 esta = reloj.elapsed();
        if (!asesino.desarme()) {
            duracion = std::max<qint64>(esta, 20);
            EXPECT_EQ(guardadas(numprov), 1) << modulo.textos().mid(textos).join(u'|').toStdString();
            EXPECT_EQ(modulo.textos().size(), textos) << modulo.textos().mid(textos).join(u'|').toStdString();
            continue;
        }
        ++caidas;
        const QStringList dichos = modulo.textos().mid(textos);
        SCOPED_TRACE("kill " + std::to_string(caidas) + ", " + numprov.toStdString() + ": "
                     + dichos.join(u'|').toStdString());
        // A kill as F2 began finds no server to attach to again.
        const QString sin_servidor = QStringLiteral(
            "No se encontró el servidor Interbase/Firebird. Verifique Servidor en panel de control y puerto TCP 3050.");
        const QStringList traducidos{core::texto_conexion_perdida(), sin_servidor};
        for (const QString& t : dichos)
            EXPECT_TRUE(traducidos.contains(t)) << t.toStdString();
        EXPECT_LE(dichos.size(), 1) << "the steps that fail after the first are not told again";
        vistos << dichos;
        // The save may have stored the invoice and started the next one
        // before its connection broke.
        const bool vacia = lineas().isEmpty();
        EXPECT_TRUE(vacia || !dichos.isEmpty()) << "a save cut short says so";

        // F2 while the server is still down is told and keeps the invoice.
        const int caido = static_cast<int>(modulo.textos().size());
        tecla(Qt::Key_F2);
        EXPECT_EQ(modulo.textos().mid(caido), QStringList{sin_servidor});
        EXPECT_EQ(lineas().isEmpty(), vacia);

        ASSERT_TRUE(servidor->rearranque(conexion)) << "the server did not come back";
        const int antes = static_cast<int>(modulo.textos().size());
        tecla(Qt::Key_F2);
        const QStringList despues = modulo.textos().mid(antes);
        std::cout << "kill " << caidas << " (" << numprov.toStdString() << "): "
                  << (dichos.isEmpty() ? QStringLiteral("nothing shown") : dichos.join(u'|')).toStdString() << " -> F2: "
                  << (despues.isEmpty() ? QStringLiteral("stored") : despues.join(u'|')).toStdString() << "\n";
        EXPECT_EQ(guardadas(numprov), 1) << "stored once after F2 again";
        if (vacia && !despues.isEmpty()) {
            EXPECT_EQ(despues, QStringList{QStringLiteral("Debe indicar los artículos comprados.")});
            QTest::mouseClick(ventana->NumProv, Qt::LeftButton);
        } else {
            EXPECT_TRUE(despues.isEmpty()) << despues.join(u'|').toStdString();
        }
        ASSERT_EQ(foco(), QStringLiteral("NumProv")) << "the next invoice starts";
        EXPECT_TRUE(lineas().isEmpty());
        EXPECT_FALSE(cabecera()[u"BODE_COD"].asText().isEmpty()) << "the next invoice has its warehouse";
        EXPECT_EQ(cabecera()[u"FACO_NUMERO"].asText(),
                  consulte(QStringLiteral("SELECT PREF_ACTUAL FROM PREFIJOS WHERE TIDO_COD = 21 AND PREF_PRE = '0000'"))
                      .front()[0]
                      .toText())
            << "the next invoice has the prefix's current number";
    }
    EXPECT_EQ(caidas, muertes);
    EXPECT_TRUE(vistos.contains(core::texto_conexion_perdida())) << vistos.join(u'|').toStdString();

    const auto facturas = consulte(QStringLiteral(R"sql(
        SELECT F.FACO_NUMPROV, F.FACO_TOTAL,
               (SELECT COUNT(*) FROM FACTURAS_COMPRAS_DETALLE D WHERE D.FACO_ID = F.FACO_ID),
               (SELECT SUM(D.FCDE_TOTAL) FROM FACTURAS_COMPRAS_DETALLE D WHERE D.FACO_ID = F.FACO_ID),
               (SELECT COUNT(*) FROM MOVIMIENTO_ARTICULO M WHERE M.TIDO_COD = 21 AND M.MOAR_IDDOC = F.FACO_ID),
               (SELECT COUNT(*) FROM COMPROBANTE_ENCABEZADO E WHERE E.ENCO_TIPOREF = 21 AND E.ENCO_IDREF = F.FACO_ID)
          FROM FACTURAS_COMPRA F)sql"));
    int sin_comprobante = 0;
    for (const db::Row& f : facturas) {
        SCOPED_TRACE(f[0].toText().toStdString());
        EXPECT_EQ(f[1].toAmount(), a("3332"));
        EXPECT_EQ(f[2].toInt(), 2) << "all its lines";
        EXPECT_EQ(f[3].toAmount(), f[1].toAmount()) << "totals equal the lines";
        EXPECT_EQ(f[4].toInt(), 2) << "its ledger rows";
        EXPECT_LE(f[5].toInt(), 1);
        sin_comprobante += f[5].toInt() == 0;
    }
    const auto distintas = consulte(QStringLiteral("SELECT COUNT(DISTINCT FACO_NUMPROV) FROM FACTURAS_COMPRA"));
    EXPECT_EQ(distintas.front()[0].toInt(), static_cast<int>(facturas.size())) << "none stored twice";
    EXPECT_EQ(static_cast<int>(facturas.size()), tecleadas) << "every invoice typed is stored";
    std::cout << caidas << " server kills in " << vueltas << " saves: " << facturas.size() << " invoices stored, "
              << sin_comprobante << " without their accounting voucher\n";
}

} // namespace
