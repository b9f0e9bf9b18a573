// Two client processes number purchase invoices of the same prefix at once,
// against the loopback server the test script starts.
#include "platform/db/Database.h"
#include "platform/db/Identifier.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "tools/dbtool/RoleGrants.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <iostream>
#include <map>
#include <memory>

namespace {

constexpr int porProceso = 200;

std::map<QString, int> cifras(const QString& salida)
{
    std::map<QString, int> valores;
    const QStringList partes = salida.trimmed().split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < partes.size(); i += 2)
        valores[partes[i]] = partes[i + 1].toInt();
    return valores;
}

// Whether the database moves PREF_ACTUAL on when an invoice is stored is its
// own business; the numbering has to hold either way.
void sin_avance_de_prefijos(db::Database& base)
{
    db::Transaction tr(base);
    const auto disparadores = db::queryAll(tr, QStringLiteral(R"sql(
        SELECT TRIM(RDB$TRIGGER_NAME)
          FROM RDB$TRIGGERS
         WHERE RDB$RELATION_NAME = 'FACTURAS_COMPRA'
           AND UPPER(RDB$TRIGGER_SOURCE) CONTAINING 'PREF')sql"));
    for (const db::Row& d : disparadores)
        base.executeImmediate(tr, QStringLiteral("ALTER TRIGGER %1 INACTIVE").arg(db::checkedIdentifier(d[0].toText())));
    tr.commit();
}

void dos_procesos(bool avanza)
{
    const auto servidor = db::testdb::serverSettings();
    ASSERT_FALSE(servidor.host.isEmpty()) << "NORVALE_TEST_SERVER is not set: run the tests through make test";
    db::testdb::prepareEmbeddedClient();
    const QString ruta = servidor.folder + QStringLiteral("/numeracion-%1-%2.fdb").arg(QCoreApplication::applicationPid()).arg(avanza);
    db::testdb::copyOfTemplate(QStringLiteral("company"), ruta);
    QFile::setPermissions(ruta, QFile::permissions(ruta) | QFileDevice::ReadOther | QFileDevice::WriteOther);
    {
        db::Database base = db::Database::attach(db::testdb::embeddedParams(ruta));
        db::Transaction tr(base);
        for (const char* sql : {
                 "INSERT INTO BODEGA (BODE_COD, BODE_NOM) VALUES ('01', 'PRINCIPAL')",
                 "INSERT INTO TERCEROS (TERC_NIT, TERC_NOM) VALUES ('900', 'PROVEEDOR')",
                 "INSERT INTO ARTICULO (ARTI_COD, ARTI_DES, ARTI_UNIDAD) VALUES ('A1', 'ARTICULO', 'UND')",
                 "INSERT INTO PREFIJOS (TIDO_COD, PREF_PRE, PREF_ACTUAL, PREF_AUTO, PREF_IVAINC, PREF_ACTIVO) "
                 "VALUES (21, '0000', '000001', 'S', 'N', 'S')",
             })
            db::execute(tr, QString::fromLatin1(sql));
        tr.commit();
        dbtool::refreshRoleRights(base);
        dbtool::grantRoleToUsers(base, {servidor.user});
        if (!avanza)
            sin_avance_de_prefijos(base);
    }

    const QString remota = servidor.host + u':' + ruta;
    std::unique_ptr<QProcess> procesos[2];
    struct Fin {
        std::unique_ptr<QProcess>* p;
        ~Fin()
        {
            for (int i = 0; i < 2; ++i)
                if (p[i] && p[i]->state() != QProcess::NotRunning) {
                    p[i]->kill();
                    p[i]->waitForFinished(5000);
                }
        }
    } fin{procesos};
    for (auto& p : procesos) {
        p = std::make_unique<QProcess>();
        p->start(QStringLiteral(NORVALE_FACTURADOR), {remota, QStringLiteral("0000"), QString::number(porProceso)});
    }
    int grabadas = 0, avances = 0, pasos = 0, rechazos = 0, rechazosLlave = 0;
    for (auto& p : procesos) {
        ASSERT_TRUE(p->waitForFinished(280000));
        const QString salida = QString::fromUtf8(p->readAllStandardOutput());
        const QString errores = QString::fromUtf8(p->readAllStandardError());
        ASSERT_EQ(p->exitCode(), 0) << errores.toStdString();
        auto c = cifras(salida);
        std::cout << "proceso: " << salida.trimmed().toStdString() << '\n';
        EXPECT_EQ(c[QStringLiteral("GRABADAS")], porProceso);
        EXPECT_EQ(c[QStringLiteral("OTROS")], 0) << errores.toStdString();
        EXPECT_EQ(c[QStringLiteral("RECHAZOS")], c[QStringLiteral("RECHAZOS_LLAVE")])
            << "every refusal is reported as a duplicate key";
        grabadas += c[QStringLiteral("GRABADAS")];
        avances += c[QStringLiteral("AVANCES")];
        pasos += c[QStringLiteral("PASOS")];
        rechazos += c[QStringLiteral("RECHAZOS")];
        rechazosLlave += c[QStringLiteral("RECHAZOS_LLAVE")];
    }

    db::Database base = db::Database::attach({remota, servidor.user, servidor.password, QString::fromLatin1(dbtool::moduleRole)});
    db::Transaction tr(base, db::Transaction::Mode::ReadOnly);
    const auto fila = db::queryOne(tr, QStringLiteral(R"sql(
        SELECT COUNT(*), COUNT(DISTINCT FACO_NUMERO), MIN(FACO_NUMERO), MAX(FACO_NUMERO),
               (SELECT COUNT(*) FROM FACTURAS_COMPRAS_DETALLE),
               (SELECT PREF_ACTUAL FROM PREFIJOS WHERE TIDO_COD = 21 AND PREF_PRE = '0000')
          FROM FACTURAS_COMPRA
         WHERE PREF_PRE = '0000')sql"));
    ASSERT_TRUE(fila);
    EXPECT_EQ((*fila)[0].toInt(), 2 * porProceso);
    EXPECT_EQ((*fila)[1].toInt(), 2 * porProceso) << "no two invoices share prefix and number";
    EXPECT_EQ((*fila)[4].toInt(), 2 * porProceso);
    std::cout << (avanza ? "con" : "sin") << " avance de PREF_ACTUAL por la base: facturas " << (*fila)[0].toInt() << ", números distintos " << (*fila)[1].toInt() << " ("
              << (*fila)[2].toText().toStdString() << " a " << (*fila)[3].toText().toStdString() << "), líneas "
              << (*fila)[4].toInt() << ", PREF_ACTUAL final " << (*fila)[5].toText().toStdString() << '\n'
              << "propuestas que pasaron a un número libre " << avances << " (" << pasos << " números saltados), "
              << "grabaciones rechazadas por la llave única " << rechazosLlave << " de " << rechazos << '\n';
    tr.commit();
    base.detach();
    QFile::remove(ruta);
}

} // namespace

TEST(NumeracionServidor, DosProcesosGrabanCadaUno200FacturasSinRepetirNiPerderNumeros)
{
    dos_procesos(true);
}

TEST(NumeracionServidor, TambienCuandoLaBaseNoAvanzaElNumeroActual)
{
    dos_procesos(false);
}
