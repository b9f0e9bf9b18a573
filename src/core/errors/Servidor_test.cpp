// Connection failures from the Firebird server on the loopback interface
// that the test script starts, as the application-wide handler reports them.
#include "core/errors/ServicioErrores.h"

#include "core/errors/BitacoraErrores.h"
#include "core/errors/TextosError.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"
#include "platform/widgets/messages/ScriptedMessageService.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

using namespace core;

TEST(ErroresDelServidor, IngresoYArchivoSeTraducenSinMostrarLaClave)
{
    const db::testdb::ServerSettings server = db::testdb::serverSettings();
    ASSERT_FALSE(server.host.isEmpty()) << "NORVALE_TEST_SERVER is not set: run the tests through make test";
    db::testdb::ScratchFolder instalacion;
    const QString empresa = server.folder + QStringLiteral("/errores-%1.fdb").arg(QCoreApplication::applicationPid());
    db::testdb::copyOfTemplate(QStringLiteral("company"), empresa);
    QFile::setPermissions(empresa, QFile::permissions(empresa) | QFileDevice::ReadOther | QFileDevice::WriteOther);

    widgets::ScriptedMessageService mensajes;
    Configuracion config{mensajes};
    ServicioErrores servicio{mensajes, config, [&] { return instalacion.root(); }, [] { return QStringLiteral("ADMIN"); }};
    const QString claveMala = server.password + QStringLiteral("-mala");

    struct Caso { const char* nombre; db::ConnectionParams conexion; QString texto; };
    const QString faltante = server.folder + QStringLiteral("/no-existe.fdb");
    const Caso casos[] = {
        {"clave equivocada", {server.host + u':' + empresa, server.user, claveMala, {}},
         "El nombre de Usuario o la clave son incorrectas."},
        {"archivo ausente", {server.host + u':' + faltante, server.user, server.password, {}},
         "No se encontró el archivo o la ruta " + faltante},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        try {
            db::Database::attach(c.conexion);
            ADD_FAILURE() << "attached";
        } catch (const db::Error& e) {
            servicio.ENoManejada(e);
        }
        ASSERT_FALSE(mensajes.shown().isEmpty());
        EXPECT_EQ(mensajes.shown().back().text, c.texto);
    }
    QFile log(instalacion.path(QString::fromLatin1(archivoErrores)));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString lineas = QString::fromUtf8(log.readAll());
    EXPECT_EQ(lineas.count(u'\n'), 2);
    EXPECT_FALSE(lineas.contains(claveMala));
    QFile::remove(empresa);
}

TEST(ErroresDelServidor, UnaConexionQueElServidorCortaSeDiceEnEspanol)
{
    const db::testdb::ServerSettings server = db::testdb::serverSettings();
    ASSERT_FALSE(server.host.isEmpty()) << "NORVALE_TEST_SERVER is not set: run the tests through make test";
    db::testdb::ScratchFolder instalacion;
    const QString empresa = server.folder + QStringLiteral("/cortada-%1.fdb").arg(QCoreApplication::applicationPid());
    db::testdb::copyOfTemplate(QStringLiteral("company"), empresa);
    QFile::setPermissions(empresa, QFile::permissions(empresa) | QFileDevice::ReadOther | QFileDevice::WriteOther);
    const db::ConnectionParams conexion{server.host + u':' + empresa, server.user, server.password, {}};

    widgets::ScriptedMessageService mensajes;
    Configuracion config{mensajes};
    ServicioErrores servicio{mensajes, config, [&] { return instalacion.root(); }, [] { return QStringLiteral("ADMIN"); }};
    {
        db::Database cortada = db::Database::attach(conexion);
        std::int64_t id = 0;
        {
            db::Transaction t(cortada, db::Transaction::Mode::ReadOnly);
            id = db::queryOne(t, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"))->operator[](0).toInt();
        }
        // The server's administrator ends the session.
        {
            const QString clave = qEnvironmentVariable("NORVALE_TEST_SERVER_ADMIN_PASSWORD");
            ASSERT_FALSE(clave.isEmpty()) << "NORVALE_TEST_SERVER_ADMIN_PASSWORD is not set: run the tests through make test";
            db::Database otra = db::Database::attach({conexion.path, QStringLiteral("SYSDBA"), clave, {}});
            db::Transaction t(otra);
            db::execute(t, QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"),
                        {{QStringLiteral("ID"), id}});
            t.commit();
        }
        try {
            db::Transaction t(cortada, db::Transaction::Mode::ReadOnly);
            db::queryOne(t, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
            ADD_FAILURE() << "the connection still works";
        } catch (const db::Error& e) {
            EXPECT_EQ(clasifique(e).falla, FallaServidor::ConexionPerdida) << e.text().toStdString();
            servicio.ENoManejada(e);
        }
    }
    ASSERT_EQ(mensajes.shown().size(), 1u);
    EXPECT_EQ(mensajes.shown().back().text, texto_conexion_perdida());
    QFile::remove(empresa);
}
