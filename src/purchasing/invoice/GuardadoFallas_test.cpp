// The client killed (SIGKILL) at random moments while it saves invoices in
// a loop against the loopback server: afterwards every invoice there is whole
// or absent, none twice, and one stored without its accounting voucher is
// found and posted later.
#include "app/modules/ModulosDatos.h"
#include "core/Tfdm.h"
#include "purchasing/Tfdmcmp.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/messages/ScriptedMessageService.h"
#include "tools/dbtool/RoleGrants.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <iostream>

namespace {

constexpr int muertes = 12;

const char* const maestros[] = {
    "INSERT INTO BODEGA (BODE_COD, BODE_NOM) VALUES ('01', 'PRINCIPAL')",
    "INSERT INTO GRUPOS_PROVEEDORES (GRPR_COD, GRPR_NOM) VALUES ('01', 'NACIONALES')",
    "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM, TERC_PROV) VALUES ('900', 'PROVEEDOR', 'S')",
    "EXECUTE BLOCK AS DECLARE C VARCHAR(20); BEGIN"
    "  FOR SELECT PUC_COD FROM PUC WHERE TIPU_COD = 1 AND PUC_COD IN ('143501', '220505', '240810', '236540', '429581')"
    "    INTO :C DO EXECUTE PROCEDURE CREE_CUENTA_PUC (:C);"
    "END",
    "INSERT INTO CUENTAS (CUEN_COD, CUEN_NOM, CUEN_TIPO) VALUES ('14350101', 'MERCANCIAS', 'I')",
    "INSERT INTO PROVEEDORES (TERC_NIT, GRPR_COD, PROV_RTFTEBASE, PROV_CTAPAGAR, PROV_CTARTFTE)"
    " VALUES ('900', '01', 0, '220505', '236540')",
    "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO)"
    " VALUES (21, '0000', '000001', 'S', 'N', 'S')",
    "INSERT INTO TIPO_COMPROBANTE (TICO_COD, TICO_NOM) VALUES ('CC', 'COMPRAS')",
    "INSERT INTO PREFIJOS_CONTA (TICO_COD, PRCO_PREF, PRCO_AUTO, PREF_NUMERO) VALUES ('CC', '0000', 'S', '000000')",
    "INSERT INTO INTERFAZ_COMPRAS (INCO_ID, TIDO_COD, PREF_PRE, INCO_NOMBRE, TICO_COD, PRCO_PRE, INCO_CONFIRMAR,"
    " INCO_INVEN, INCO_IVA, INCO_CXP, INCO_CONSUMO, INCO_RTFTE, INCO_RTIVA, INCO_RTICA, INCO_CENTRO)"
    " VALUES (1, 21, '0000', 'COMPRAS', 'CC', '0000', 'N', 'A', 'A', 'P', 'A', 'P', 'P', 'P', 'B')",
    "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN"
    "  WHILE (I <= 5) DO BEGIN"
    "    INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD, TAIV_COD) VALUES ('A' || :I, 'ARTICULO', 'UND', 19);"
    "    INSERT INTO CONTABIL_ARTICULO (ARTI_COD, COAR_CTAINV, COAR_CTAIVAC, COAR_CTACONS)"
    "      VALUES ('A' || :I, '14350101', '240810', '14350101');"
    "    I = I + 1;"
    "  END "
    "END",
    "UPDATE CONFIGURACION SET CONF_VALOR = '429581' WHERE CONF_MODULO = 'CONTABILIDAD' AND CONF_CATEGORIA = 'COMPRAS'"
    " AND CONF_PROPIEDAD = 'CUENTA DE AJUSTE AL PESO'",
    "UPDATE CONFIGURACION SET CONF_VALOR = 'NO' WHERE CONF_MODULO = 'COMPRAS' AND CONF_CATEGORIA = 'FACTURAS'"
    " AND CONF_PROPIEDAD IN ('NUMERO DE FACTURA DEL PROVEEDOR OBLIGATORIO', 'VERIFICAR CODIGOS DE LA ORDEN')",
};

TEST(GuardadoConFallas, ElClienteMuertoDejaCadaFacturaEnteraOAusenteYLaSinComprobanteSeContabilizaDespues)
{
    const auto servidor = db::testdb::serverSettings();
    ASSERT_FALSE(servidor.host.isEmpty()) << "NORVALE_TEST_SERVER is not set: run the tests through make test";
    db::testdb::prepareEmbeddedClient();
    const QString ruta = servidor.folder + QStringLiteral("/fallas-%1.fdb").arg(QCoreApplication::applicationPid());
    db::testdb::copyOfTemplate(QStringLiteral("company"), ruta);
    QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::ReadOther | QFileDevice::WriteOther);
    {
        db::Database base = db::Database::attach(db::testdb::embeddedParams(ruta));
        db::Transaction tr(base);
        for (const char* sql : maestros)
            base.executeImmediate(tr, QString::fromUtf8(sql));
        tr.commit();
        dbtool::refreshRoleRights(base);
        dbtool::grantRoleToUsers(base, {servidor.user});
    }
    const QString remota = servidor.host + u':' + ruta;

    int grabadas = 0;
    for (int i = 0; i < muertes; ++i) {
        QProcess p;
        p.start(QStringLiteral(NORVALE_GRABADOR), {remota});
        ASSERT_TRUE(p.waitForStarted(10000));
        // Long enough to sign in and store some; the moment lands anywhere in a save.
        QThread::msleep(800 + QRandomGenerator::global()->bounded(1500));
        p.kill();
        ASSERT_TRUE(p.waitForFinished(10000));
        const QString salida = QString::fromUtf8(p.readAllStandardOutput());
        const QString errores = QString::fromUtf8(p.readAllStandardError());
        EXPECT_TRUE(errores.trimmed().isEmpty() || errores.contains(QStringLiteral("XDG_RUNTIME_DIR"))) << errores.toStdString();
        grabadas += static_cast<int>(salida.count(QStringLiteral("GRABADA")));
    }

    db::Database base = db::Database::attach({remota, servidor.user, servidor.password, Tfdm::rolModulo()});
    // A killed client's last statement may still be finishing on the server:
    // the check waits until its attachment is gone.
    for (int espera = 0; espera < 100; ++espera) {
        db::Transaction tr(base, db::Transaction::Mode::ReadOnly);
        const auto otras = db::queryOne(tr, QStringLiteral(
            "SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"
            " AND MON$REMOTE_PROTOCOL IS NOT NULL"));
        if ((*otras)[0].toInt() == 0)
            break;
        QThread::msleep(100);
    }
    int sin_comprobante = 0;
    int total = 0;
    {
        db::Transaction tr(base, db::Transaction::Mode::ReadOnly);
        const auto facturas = db::queryAll(tr, QStringLiteral(R"sql(
            SELECT F.FACO_ID, F.FACO_TOTAL,
                   (SELECT COUNT(*) FROM FACTURAS_COMPRAS_DETALLE D WHERE D.FACO_ID = F.FACO_ID),
                   (SELECT SUM(D.FCDE_TOTAL) FROM FACTURAS_COMPRAS_DETALLE D WHERE D.FACO_ID = F.FACO_ID),
                   (SELECT COUNT(*) FROM MOVIMIENTO_ARTICULO M WHERE M.TIDO_COD = 21 AND M.MOAR_IDDOC = F.FACO_ID),
                   (SELECT COUNT(*) FROM COMPROBANTE_ENCABEZADO E WHERE E.ENCO_TIPOREF = 21 AND E.ENCO_IDREF = F.FACO_ID)
              FROM FACTURAS_COMPRA F)sql"));
        total = static_cast<int>(facturas.size());
        for (const db::Row& f : facturas) {
            SCOPED_TRACE("invoice " + std::to_string(f[0].toInt()));
            EXPECT_GT(f[0].toInt(), 0) << "no invoice is left with identifier 0";
            EXPECT_EQ(f[2].toInt(), 5) << "all its lines";
            EXPECT_EQ(f[1].toAmount(), f[3].toAmount()) << "totals that equal its lines";
            EXPECT_EQ(f[4].toInt(), 5) << "its ledger rows";
            EXPECT_LE(f[5].toInt(), 1);
            sin_comprobante += f[5].toInt() == 0 ? 1 : 0;
        }
        const auto numeros = db::queryOne(tr, QStringLiteral("SELECT COUNT(DISTINCT FACO_NUMERO) FROM FACTURAS_COMPRA"));
        EXPECT_EQ((*numeros)[0].toInt(), total) << "none stored twice";
    }
    EXPECT_GE(total, grabadas) << "every save reported ended stored";
    EXPECT_LE(total, grabadas + muertes) << "at most the save each kill interrupted";
    std::cout << muertes << " kills: " << total << " invoices stored, " << grabadas << " reported, "
              << sin_comprobante << " without accounting voucher\n";

    // Those stored without a voucher are found and posted later.
    widgets::ScriptedMessageService mensajes{widgets::ScriptedMessageService::OnUnexpected::Record};
    ModulosDatos m{mensajes};
    m.dm.conecte_compania({remota, servidor.user, servidor.password, Tfdm::rolModulo()});
    m.dm.cargue_configuracion();
    std::vector<int> pendientes;
    {
        db::Transaction tr(*m.dm.compania(), db::Transaction::Mode::ReadOnly);
        for (const db::Row& f : db::queryAll(tr, QStringLiteral(
                 "SELECT FACO_ID FROM FACTURAS_COMPRA F WHERE NOT EXISTS (SELECT 1 FROM COMPROBANTE_ENCABEZADO E"
                 " WHERE E.ENCO_TIPOREF = 21 AND E.ENCO_IDREF = F.FACO_ID)")))
            pendientes.push_back(static_cast<int>(f[0].toInt()));
    }
    EXPECT_EQ(static_cast<int>(pendientes.size()), sin_comprobante);
    for (int id : pendientes) {
        const int comprobante = m.dmcmp.contabilice_facturac(m.contexto, id, 1);
        ASSERT_NE(comprobante, 0) << mensajes.texts().join(u'|').toStdString();
        Tfdmcmp::contabilice_pendiente(m.contexto, comprobante);
    }
    db::Transaction tr(*m.dm.compania(), db::Transaction::Mode::ReadOnly);
    const auto sin = db::queryOne(tr, QStringLiteral(
        "SELECT COUNT(*) FROM FACTURAS_COMPRA F WHERE NOT EXISTS (SELECT 1 FROM COMPROBANTE_ENCABEZADO E"
        " WHERE E.ENCO_TIPOREF = 21 AND E.ENCO_IDREF = F.FACO_ID)"));
    QStringList dichos;
    for (const db::Row& e : db::queryAll(tr, QStringLiteral(
             "SELECT E.ERRO_IDDOC, E.ERRO_CODIGO, E.ERRO_CADENA FROM ERRORES E WHERE E.ERRO_TIPODOC = 21 AND NOT EXISTS"
             " (SELECT 1 FROM COMPROBANTE_ENCABEZADO C WHERE C.ENCO_TIPOREF = 21 AND C.ENCO_IDREF = E.ERRO_IDDOC)")))
        dichos << e[0].toText() + QLatin1Char(' ') + e[1].toText() + QLatin1Char(':') + e[2].toText();
    EXPECT_EQ((*sin)[0].toInt(), 0) << dichos.join(u'|').toStdString() << mensajes.texts().join(u'|').toStdString();
}

} // namespace
