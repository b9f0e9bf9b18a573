// Connection failures from the Firebird server on the loopback interface
// that the test script starts, as the application-wide handler reports them.
#include "core/errors/ServicioErrores.h"

#include "core/errors/BitacoraErrores.h"
#include "platform/db/Database.h"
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
