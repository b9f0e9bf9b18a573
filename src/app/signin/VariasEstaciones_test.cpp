// The path of a company with several workstations, as the README tells it:
// the company built on a Firebird server, a clerk added to the server with
// the database tool, and a workstation whose conexion.cfg names host:folder.
#include "app/testing/ModuloDePrueba.h"
#include "core/signin/PasswordScrambler.h"
#include "platform/db/testing/TestDatabases.h"
#include "tools/dbtool/ToolRunner.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

using Modulo = ModuloDePrueba;

TEST(VariasEstaciones, UnCajeroAgregadoAlServidorIngresaPorTcp)
{
    const auto servidor = db::testdb::serverSettings();
    ASSERT_FALSE(servidor.host.isEmpty()) << "NORVALE_TEST_SERVER is not set: run the tests through make test";
    const QString claveAdministrador = qEnvironmentVariable("NORVALE_TEST_SERVER_ADMIN_PASSWORD");
    ASSERT_FALSE(claveAdministrador.isEmpty());
    db::testdb::prepareEmbeddedClient();
    db::testdb::ScratchFolder estacion;
    const QString carpeta = servidor.folder + QStringLiteral("/estaciones-%1").arg(QCoreApplication::applicationPid());
    const QString ubicacion = servidor.host + QLatin1Char(':') + carpeta;

    // The workstation's settings, shared by the tool and the module here.
    qputenv("XDG_CONFIG_DIRS", estacion.path(QStringLiteral("etc")).toLocal8Bit());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NORVALE_DB_PASSWORD"), claveAdministrador);
    const QStringList comoAdministrador = {QStringLiteral("--user"), QStringLiteral("SYSDBA")};
    auto herramienta = [&](const QStringList& argumentos, const QByteArray& entrada = {}) {
        const ToolRun r = runTool(argumentos, env, entrada);
        EXPECT_EQ(r.exitCode, 0) << argumentos.join(u' ').toStdString() << "\n" << r.err.toStdString();
        return r.exitCode == 0;
    };

    ASSERT_TRUE(herramienta(QStringList{"demo"} + comoAdministrador + QStringList{ubicacion}));
    ASSERT_TRUE(herramienta({QStringLiteral("install"), QStringLiteral("--keys-file"), QStringLiteral("-"),
                             estacion.path(QStringLiteral("norvale")), ubicacion},
                            QByteArray("7 11 13\n")));
    const signin::ScramblingKeys llaves{7, 11, 13};
    auto ingrese = [&](const QString& clave) {
        Modulo m;
        const bool ok = m.ingrese({QStringLiteral("ENTRADA"), QStringLiteral("COMPRAS1"), QStringLiteral("001"),
                                   *signin::scramble(clave, llaves)});
        return std::pair{ok, m.textos()};
    };

    // Before the tool adds him, the server does not know the clerk.
    const QStringList rechazo{QStringLiteral("El nombre de Usuario o la clave son incorrectas.")};
    EXPECT_EQ(ingrese(QStringLiteral("clave del cajero")).second, rechazo);

    ASSERT_TRUE(herramienta(QStringList{"user"} + comoAdministrador + QStringList{ubicacion, "001", "compras1"},
                            QByteArray("clave del cajero\n")));
    const auto [ingreso, textos] = ingrese(QStringLiteral("clave del cajero"));
    EXPECT_TRUE(ingreso) << textos.join(u'\n').toStdString();

    // The same command changes his password, here from a file.
    db::testdb::ScratchFolder archivos;
    QFile clave(archivos.path(QStringLiteral("clave")));
    ASSERT_TRUE(clave.open(QIODevice::WriteOnly));
    clave.write("otra clave 'con' comillas\n");
    clave.close();
    ASSERT_TRUE(herramienta(QStringList{"user"} + comoAdministrador
                            + QStringList{"--new-password-file", clave.fileName(), ubicacion, "001", "COMPRAS1"}));
    EXPECT_TRUE(ingrese(QStringLiteral("otra clave 'con' comillas")).first);
    EXPECT_EQ(ingrese(QStringLiteral("clave del cajero")).second, rechazo);

    // A name that is no identifier never reaches the server.
    const ToolRun malo = runTool(QStringList{"user"} + comoAdministrador + QStringList{ubicacion, "001", "X; DROP"}, env,
                                 QByteArray("x\n"));
    EXPECT_EQ(malo.exitCode, 2) << malo.err.toStdString();
    QDir(carpeta).removeRecursively();
}
