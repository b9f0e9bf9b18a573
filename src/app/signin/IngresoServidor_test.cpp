// The sign-in over TCP, against the loopback server the test script starts.
#include "app/testing/InstalacionDePrueba.h"
#include "app/testing/ModuloDePrueba.h"
#include "platform/widgets/window/MainStatusBar.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

using Modulo = ModuloDePrueba;

TEST(IngresoServidor, PorTcpYSusFallasDeConexion)
{
    const auto servidor = db::testdb::serverSettings();
    ASSERT_FALSE(servidor.host.isEmpty()) << "NORVALE_TEST_SERVER is not set: run the tests through make test";
    const QString carpeta = servidor.folder + QStringLiteral("/ingreso-%1").arg(QCoreApplication::applicationPid());
    InstalacionDePrueba instalacion(carpeta, {servidor.user});
    const QString remota = servidor.host + QLatin1Char(':') + carpeta;
    auto argumentos = [&](const QString& clave, const QString& ubicacion) {
        return QStringList{QStringLiteral("ENTRADA"), servidor.user, QStringLiteral("001"),
                           instalacion.claveCifrada(clave), ubicacion};
    };

    {
        Modulo m;
        EXPECT_TRUE(m.ingrese(argumentos(servidor.password, remota))) << m.mensajes.texts().join('\n').toStdString();
        EXPECT_EQ(m.dm.nombre_usuario, QStringLiteral("USUARIO DE PRUEBA"));
    }
    struct Caso { QString clave; QString ubicacion; QString mensaje; };
    const Caso casos[] = {
        {servidor.password + QStringLiteral("x"), remota, QStringLiteral("El nombre de Usuario o la clave son incorrectas.")},
        {servidor.password, QStringLiteral("127.0.0.1/1:") + carpeta,
         QStringLiteral("No se encontró el servidor Interbase/Firebird. Verifique Servidor en panel de control y puerto TCP 3050.")},
        {servidor.password, QStringLiteral("servidor-inexistente.invalid:") + carpeta,
         QStringLiteral("No se encontró el equipo servidor con nombre servidor-inexistente.invalid")},
    };
    for (const Caso& c : casos) {
        Modulo m;
        EXPECT_FALSE(m.ingrese(argumentos(c.clave, c.ubicacion))) << c.ubicacion.toStdString();
        EXPECT_EQ(m.mensajes.texts(), QStringList{c.mensaje}) << c.ubicacion.toStdString();
        EXPECT_EQ(m.dm.barraEstado()->messageText(), c.mensaje) << "the bar reads as the dialog, not as the server";
        for (const QString& t : m.mensajes.texts())
            EXPECT_FALSE(t.contains(servidor.password));
    }
    QDir(carpeta).removeRecursively();
}
