// The compras program as the launcher starts it: exit codes and messages.
#include "app/testing/InstalacionDePrueba.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

namespace {

struct Corrida {
    int codigo = -1;
    QStringList mensajes;
};

Corrida corra(const QStringList& argumentos, QProcessEnvironment entorno)
{
    QProcess p;
    p.setProcessEnvironment(entorno);
    p.start(QStringLiteral(NORVALE_COMPRAS), argumentos);
    p.waitForFinished(60000);
    Corrida c;
    c.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    for (const QString& l : QString::fromLocal8Bit(p.readAllStandardError()).split(u'\n'))
        if (l.startsWith(QLatin1String("ERROR: ")) || l.startsWith(QLatin1String("No hay")))
            c.mensajes << l;
    return c;
}

} // namespace

TEST(Programa, IngresaSaleConCeroYLasFallasConCodigoYMensajes)
{
    InstalacionDePrueba instalacion;
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("XDG_CONFIG_DIRS"), qEnvironmentVariable("XDG_CONFIG_DIRS"));
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    entorno.insert(QStringLiteral("NORVALE_MENSAJES"), QStringLiteral("consola"));
    entorno.insert(QStringLiteral("NORVALE_SALIR_TRAS_INGRESO"), QStringLiteral("1"));
    const QString clave = instalacion.claveCifrada();

    const Corrida ok = corra({"ENTRADA", "ADMIN", "001", clave}, entorno);
    EXPECT_EQ(ok.codigo, 0);
    EXPECT_TRUE(ok.mensajes.isEmpty()) << ok.mensajes.join('\n').toStdString();

    const Corrida sinCompania = corra({"ENTRADA", "SINCOMP", "001", clave}, entorno);
    EXPECT_NE(sinCompania.codigo, 0);
    ASSERT_EQ(sinCompania.mensajes.size(), 2);
    EXPECT_TRUE(sinCompania.mensajes[0].endsWith(QStringLiteral("Usuario no registrado en la compañía.")));
    EXPECT_TRUE(sinCompania.mensajes[1].contains(QStringLiteral("Acceso no permitido.")));

    for (const QStringList& raros : {QStringList{}, QStringList{"ENTRADA"}, QStringList{"", "", "", ""},
                                     QStringList{"ENTRADA", QString(5000, u'x'), "001", clave},
                                     QStringList{"ENTRADA", "ADMÍN", "ñ01", "ñ"}}) {
        const Corrida r = corra(raros, entorno);
        EXPECT_NE(r.codigo, 0) << raros.join(' ').left(60).toStdString();
        EXPECT_FALSE(r.mensajes.isEmpty());
    }

    QProcessEnvironment sinPantalla = entorno;
    sinPantalla.remove(QStringLiteral("QT_QPA_PLATFORM"));
    sinPantalla.remove(QStringLiteral("DISPLAY"));
    sinPantalla.remove(QStringLiteral("WAYLAND_DISPLAY"));
    const Corrida ciego = corra({"ENTRADA", "ADMIN", "001", clave}, sinPantalla);
    EXPECT_EQ(ciego.codigo, 1);
    EXPECT_EQ(ciego.mensajes.size(), 1);
}
