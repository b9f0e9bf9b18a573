// The compras program as the launcher starts it: exit codes and messages.
#include "app/testing/InstalacionDePrueba.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include <csignal>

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

// The program offscreen, its boxes written to the console; the test
// installation's settings reach it through XDG_CONFIG_DIRS.
QProcessEnvironment entornoDePrueba()
{
    QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("XDG_CONFIG_DIRS"), qEnvironmentVariable("XDG_CONFIG_DIRS"));
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    entorno.insert(QStringLiteral("NORVALE_MENSAJES"), QStringLiteral("consola"));
    return entorno;
}

} // namespace

TEST(Programa, IngresaSaleConCeroYLasFallasConCodigoYMensajes)
{
    InstalacionDePrueba instalacion;
    QProcessEnvironment entorno = entornoDePrueba();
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

namespace {

// The files the process holds open, as the system lists them.
QStringList abiertos(qint64 pid)
{
    QStringList out;
    const QDir fds(QStringLiteral("/proc/%1/fd").arg(pid));
    for (const QFileInfo& fd : fds.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        out << fd.symLinkTarget();
    return out;
}

} // namespace

TEST(Programa, TerminarOInterrumpirCierraSinPreguntarYSaleConCero)
{
    InstalacionDePrueba instalacion;
    QProcessEnvironment entorno = entornoDePrueba();
    // A window open with a record set on the company, as a clerk leaves it.
    entorno.insert(QStringLiteral("NORVALE_ABRIR"), QStringLiteral("numeracion"));
    const QString compania = QDir(instalacion.ubicacion()).filePath(QStringLiteral("datos/001/norvale.fdb"));
    for (const int senal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(senal);
        QProcess p;
        p.setProcessEnvironment(entorno);
        p.start(QStringLiteral(NORVALE_COMPRAS), {"ENTRADA", "ADMIN", "001", instalacion.claveCifrada()});
        ASSERT_TRUE(p.waitForStarted(10000));
        // Signed in: the company is open and the shared database closed again.
        const bool ingresado = QTest::qWaitFor([&] {
            const QStringList archivos = abiertos(p.processId());
            return archivos.contains(compania) && !archivos.join(u'|').contains(QStringLiteral("general.fdb"));
        }, 30000);
        ASSERT_TRUE(ingresado) << abiertos(p.processId()).join(' ').toStdString();
        QTest::qWait(500);
        ::kill(static_cast<pid_t>(p.processId()), senal);
        ASSERT_TRUE(p.waitForFinished(5000)) << "still running";
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p.exitCode(), 0);
        const QString salida = QString::fromLocal8Bit(p.readAllStandardError());
        for (const char* cuadro : {"ERROR: ", "INFO: ", "ADVERTENCIA: ", "PREGUNTA: "})
            EXPECT_FALSE(salida.contains(QLatin1String(cuadro))) << salida.toStdString();
    }
}
