// A Firebird server of the test's own, killed (SIGKILL) at a random moment
// while invoices are saved in a loop, then started again: the save that was
// running reports the failure, the same save repeated once the server is back
// stores that invoice once, and every invoice on the server is whole.
#include "app/modules/ModulosDatos.h"
#include "core/Tfdm.h"
#include "core/session/Sesion.h"
#include "platform/dataset/Field.h"
#include "platform/db/Database.h"
#include "platform/db/Error.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/messages/ScriptedMessageService.h"
#include "purchasing/cash/EgresoCompra.h"
#include "purchasing/invoice/GuardadoFactura.h"
#include "purchasing/invoice/RegistrosFactura.h"
#include "purchasing/invoice/testing/ServidorPropio.h"
#include "tools/dbtool/RoleGrants.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRandomGenerator>
#include <QThread>

#include <iostream>
#include <thread>

namespace {

using factura_prueba::ServidorPropio;

const char* const maestros[] = {
    "INSERT INTO BODEGA (BODE_COD, BODE_NOM) VALUES ('01', 'PRINCIPAL')",
    "INSERT INTO GRUPOS_PROVEEDORES (GRPR_COD, GRPR_NOM) VALUES ('01', 'NACIONALES')",
    "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('900', 'PROVEEDOR', 'S')",
    "INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_RTFTEBASE) VALUES ('900', '01', 0)",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO)"
    " VALUES (21, '0000', '000001', 'S', 'N', 'S')",
    "INSERT INTO TIPO_COMPROBANTE (TICO_COD, TICO_NOM) VALUES ('CC', 'COMPRAS')",
    "INSERT INTO PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PRCO_AUTO, PREF_NUMERO) VALUES ('CC', '0000', 'S', '000000')",
    "INSERT INTO INTERFAZ_COMPRAS (INCO_ID, TIDO_COD, PREF_PRE, INCO_NOMBRE, TICO_COD, PRCO_PRE, INCO_CONFIRMAR,"
    " INCO_INVEN, INCO_IVA, INCO_CXP, INCO_CONSUMO, INCO_RTFTE, INCO_RTIVA, INCO_RTICA, INCO_CENTRO)"
    " VALUES (1, 21, '0000', 'COMPRAS', 'CC', '0000', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'B')",
    "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN"
    "  WHILE (I <= 5) DO BEGIN"
    "    INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD) VALUES ('A' || :I, 'ARTICULO', 'UND', 19);"
    "    I = I + 1;"
    "  END "
    "END",
    "UPDATE CONFIGURACION SET CONF_VALOR = 'NO' WHERE CONF_MODULO = 'COMPRAS' AND CONF_CATEGORIA = 'FACTURAS'"
    " AND CONF_PROPIEDAD IN ('NUMERO DE FACTURA DEL PROVEEDOR OBLIGATORIO', 'VERIFICAR CODIGOS DE LA ORDEN')",
};

TEST(GuardadoServidorCaido, ElServidorMuertoYVueltoAArrancarNoDejaFacturasAMediasNiDobles)
{
    ServidorPropio servidor;
    ASSERT_TRUE(servidor.arranque()) << "the test server could not be started";
    db::testdb::prepareEmbeddedClient();
    const QString ruta = servidor.raiz + QStringLiteral("/datos/caida.fdb");
    db::testdb::copyOfTemplate(QStringLiteral("company"), ruta);
    QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::ReadOther | QFileDevice::WriteOther);
    {
        db::Database base = db::Database::attach(db::testdb::embeddedParams(ruta));
        db::Transaction tr(base);
        for (const char* sql : maestros)
            base.executeImmediate(tr, QString::fromUtf8(sql));
        tr.commit();
        dbtool::refreshRoleRights(base);
        dbtool::grantRoleToUsers(base, {servidor.usuario});
    }
    const db::ConnectionParams params{servidor.base(ruta), servidor.usuario, servidor.clave, Tfdm::rolModulo()};

    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    ModulosDatos m{mensajes};
    m.dm.conecte_compania(params);
    core::Sesion sesion;
    sesion.usuario = servidor.usuario;
    m.dm.inicie_sesion(std::move(sesion));
    m.dm.cargue_configuracion();
    RegistrosFactura r(m.contexto);
    r.abra();
    EgresoCompra egreso(m.contexto);
    egreso.abra();
    GuardadoFactura guardado(m.contexto, r, egreso, GuardadoFactura::Ventana{});
    // Each typed invoice carries its own supplier number, to tell it on the server.
    int tecleadas = 0;
    QString en_curso;
    const auto teclee = [&] {
        en_curso = QStringLiteral("P%1").arg(++tecleadas);
        r.CFactura[u"TERC_NIT"].setText(QStringLiteral("900"));
        r.CFactura[u"FACO_NUMPROV"].setText(en_curso);
        for (int i = 0; i < 5; ++i) {
            r.CDetalle.append();
            r.CDetalle[u"ARTI_COD"].setText(QStringLiteral("A%1").arg(i + 1));
            r.CDetalle[u"FCDE_FACTOR"].setText(QStringLiteral("1"));
            r.CDetalle[u"FCDE_UNIDAD"].setText(QStringLiteral("UND"));
            r.CDetalle[u"FCDE_PRUNIT"].setAmount(Amount::fromUnits(100 + i));
            r.CDetalle[u"FCDE_CANT"].setInt(1 + i);
            r.CDetalle.post();
        }
    };

    constexpr int muertes = 3;
    int grabadas = 0, caidas = 0;
    for (int k = 0; k < muertes; ++k) {
        // A killer waits a random moment while saves run.
        std::thread asesino([&servidor] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300 + QRandomGenerator::global()->bounded(700)));
            servidor.mate();
        });
        struct Espera {
            std::thread& t;
            ~Espera()
            {
                if (t.joinable())
                    t.join();
            }
        } espera{asesino};
        std::string falla;
        bool cayo = false;
        for (int vuelta = 0; vuelta < 500 && !cayo; ++vuelta) {
            const int textos = static_cast<int>(mensajes.texts().size());
            try {
                teclee();
                cayo = guardado.grabe() != GuardadoFactura::Paso::Grabada;
            } catch (const std::exception& e) {
                falla = e.what();
                cayo = true;
            }
            cayo = cayo || static_cast<int>(mensajes.texts().size()) != textos;
            if (!cayo)
                ++grabadas;
        }
        asesino.join();
        ASSERT_TRUE(cayo) << "the server died during the saves";
        std::cout << "kill " << k + 1 << ": " << (falla.empty() ? mensajes.texts().constLast().toStdString() : falla) << "\n";
        ++caidas;
        ASSERT_TRUE(servidor.rearranque(params));
        m.dm.conecte_compania(params);
        // A save that lost the server after storing starts its next invoice now.
        guardado.reanude();
        const auto guardadas_en_curso = [&] {
            db::Transaction t(*m.dm.compania(), db::Transaction::Mode::ReadOnly);
            return db::queryOne(t, QStringLiteral("SELECT COUNT(*) FROM FACTURAS_COMPRA WHERE FACO_NUMPROV = :N"),
                                {{QStringLiteral("N"), en_curso}})->operator[](0).toInt();
        };
        if (guardadas_en_curso() == 0) {
            // Typing cut short by the kill is finished, then F2 again.
            if (r.CFactura[u"FACO_ID"].asInt() == 0) {
                if (r.CDetalle.state() != dataset::State::Browse)
                    r.CDetalle.cancel();
                if (r.CFactura.state() == dataset::State::Browse)
                    r.CFactura.edit();
                r.CFactura[u"TERC_NIT"].setText(QStringLiteral("900"));
                r.CFactura[u"FACO_NUMPROV"].setText(en_curso);
                for (int i = r.CDetalle.recordCount(); i < 5; ++i) {
                    r.CDetalle.append();
                    r.CDetalle[u"ARTI_COD"].setText(QStringLiteral("A%1").arg(i + 1));
                    r.CDetalle[u"FCDE_FACTOR"].setText(QStringLiteral("1"));
                    r.CDetalle[u"FCDE_UNIDAD"].setText(QStringLiteral("UND"));
                    r.CDetalle[u"FCDE_PRUNIT"].setAmount(Amount::fromUnits(100 + i));
                    r.CDetalle[u"FCDE_CANT"].setInt(1 + i);
                    r.CDetalle.post();
                }
            }
            ASSERT_EQ(guardado.grabe(), GuardadoFactura::Paso::Grabada) << mensajes.texts().join(u'|').toStdString();
        }
        const std::int64_t veces = guardadas_en_curso();
        EXPECT_EQ(veces, 1) << "the invoice being saved at the kill is stored once, after F2 again";
    }

    db::Transaction tr(*m.dm.compania(), db::Transaction::Mode::ReadOnly);
    const auto facturas = db::queryAll(tr, QStringLiteral(R"sql(
        SELECT F.FACO_ID, F.FACO_TOTAL,
               (SELECT COUNT(*) FROM FACTURAS_COMPRAS_DETALLE D WHERE D.FACO_ID = F.FACO_ID),
               (SELECT SUM(D.FCDE_TOTAL) FROM FACTURAS_COMPRAS_DETALLE D WHERE D.FACO_ID = F.FACO_ID),
               (SELECT COUNT(*) FROM MOVIMIENTO_ARTICULO M WHERE M.TIDO_COD = 21 AND M.MOAR_IDDOC = F.FACO_ID)
          FROM FACTURAS_COMPRA F)sql"));
    for (const db::Row& f : facturas) {
        SCOPED_TRACE("invoice " + std::to_string(f[0].toInt()));
        EXPECT_GT(f[0].toInt(), 0);
        EXPECT_EQ(f[2].toInt(), 5);
        EXPECT_EQ(f[1].toAmount(), f[3].toAmount());
        EXPECT_EQ(f[4].toInt(), 5);
    }
    const auto distintas = db::queryOne(tr, QStringLiteral("SELECT COUNT(DISTINCT FACO_NUMPROV) FROM FACTURAS_COMPRA"));
    EXPECT_EQ((*distintas)[0].toInt(), static_cast<int>(facturas.size())) << "no invoice stored twice";
    EXPECT_EQ(static_cast<int>(facturas.size()), tecleadas) << "every invoice typed is stored";
    std::cout << caidas << " server kills: " << facturas.size() << " invoices stored, " << grabadas
              << " saves ended without a failure\n";
}

} // namespace
