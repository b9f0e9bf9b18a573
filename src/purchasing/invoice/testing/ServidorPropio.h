#pragma once
// A Firebird server of the test's own, started by the test script's
// function apart from the server the other tests share, so that killing it
// disturbs nobody else. Stopped and its root removed on destruction.

#include "platform/db/Database.h"
#include "platform/db/Error.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QThread>

#include <csignal>

#include <sys/types.h>

namespace factura_prueba {

struct ServidorPropio {
    QString raiz, usuario, clave;
    int puerto = 0;
    qint64 pid = 0;

    bool arranque()
    {
        QProcess bash;
        bash.start(QStringLiteral("bash"), {QStringLiteral("-c"),
            QStringLiteral("source '%1/scripts/test-server.sh' && start_test_server >/dev/null && "
                           "printf '%s\\n' \"$FB_SERVER_ROOT\" \"$FB_SERVER_PID\" \"$NORVALE_TEST_SERVER_PORT\" "
                           "\"$NORVALE_TEST_SERVER_USER\" \"$NORVALE_TEST_SERVER_PASSWORD\"")
                .arg(QStringLiteral(NORVALE_SOURCE_DIR))});
        if (!bash.waitForFinished(60000) || bash.exitCode() != 0)
            return false;
        const QStringList l = QString::fromUtf8(bash.readAllStandardOutput()).split(u'\n');
        if (l.size() < 5)
            return false;
        raiz = l[0];
        pid = l[1].toLongLong();
        puerto = l[2].toInt();
        usuario = l[3];
        clave = l[4];
        return true;
    }
    void mate() const { ::kill(static_cast<pid_t>(pid), SIGKILL); }
    // Started again on its root and port; up once `prueba` attaches.
    bool rearranque(const db::ConnectionParams& prueba)
    {
        QProcess p;
        p.setProgram(QStringLiteral("/usr/sbin/firebird"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FIREBIRD"), raiz);
        env.insert(QStringLiteral("FIREBIRD_LOCK"), raiz + QStringLiteral("/lock"));
        env.insert(QStringLiteral("FIREBIRD_TMP"), raiz + QStringLiteral("/tmp"));
        p.setProcessEnvironment(env);
        p.setStandardOutputFile(raiz + QStringLiteral("/server2.log"));
        p.setStandardErrorFile(raiz + QStringLiteral("/server2.log"));
        if (!p.startDetached(&pid))
            return false;
        for (int i = 0; i < 60; ++i) {
            try {
                db::Database::attach(prueba);
                return true;
            } catch (const db::Error&) {
                QThread::msleep(250);
            }
        }
        return false;
    }
    ~ServidorPropio()
    {
        if (pid > 0)
            ::kill(static_cast<pid_t>(pid), SIGTERM);
        QThread::msleep(500);
        if (pid > 0)
            ::kill(static_cast<pid_t>(pid), SIGKILL);
        if (!raiz.isEmpty())
            QDir(raiz).removeRecursively();
    }
    QString base(const QString& ruta) const { return QStringLiteral("127.0.0.1/%1:%2").arg(puerto).arg(ruta); }
};

} // namespace factura_prueba
