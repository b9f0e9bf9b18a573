// norvale-db: creates, upgrades and fills the databases of an installation.

#include "tools/dbtool/InstallFolder.h"
#include "tools/dbtool/Installation.h"
#include "tools/dbtool/ToolError.h"

#include "platform/db/EmbeddedRoot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cstdio>

using namespace dbtool;

namespace {

const char usage[] = R"(Uso: norvale-db ORDEN [opciones] ARGUMENTOS

Órdenes:
  create UBICACION [COMPAÑIA]   crea la base compartida (datos/general.fdb) si
                                falta y, si se indica, la de la compañía
                                (datos/COMPAÑIA/norvale.fdb)
  upgrade UBICACION [COMPAÑIA...]
                                aplica los scripts nuevos a la base compartida
                                y a las compañías (todas las de la carpeta, si
                                es local y no se indican)
  demo UBICACION                crea una instalación de demostración con la
                                compañía 001
  grant UBICACION COMPAÑIA USUARIO...
                                concede el rol del módulo a los usuarios
  user UBICACION COMPAÑIA USUARIO
                                crea el usuario en el servidor Firebird (o le
                                cambia la clave) y le concede el rol del módulo
                                en la base compartida y en la de la compañía;
                                la clave nueva se lee de la entrada estándar o
                                de --new-password-file; se conecta como el
                                administrador del servidor (--user, SYSDBA)
  install CARPETA UBICACION     registra la carpeta de instalación, escribe
                                conexion.cfg y las llaves de la clave (las del
                                lanzador, con --keys-file)
  scramble                      lee una clave de la entrada estándar y escribe
                                la clave cifrada como la pasa el lanzador

UBICACION es una carpeta local (motor embebido) o servidor:carpeta o
servidor/puerto:carpeta (servidor Firebird).

Opciones:
  --user USUARIO         usuario de la base de datos (SYSDBA si se omite)
  --password-file ARCH   archivo con la clave del usuario; también se toma de
                         la variable NORVALE_DB_PASSWORD
  --scripts CARPETA      carpeta de los scripts (db/ del proyecto por omisión)
  --keys-file ARCH       install: archivo con las tres llaves de la clave del
                         lanzador (números de 0 a 255); - lee la entrada estándar
  --random-keys          install: llaves al azar, solo para una demostración
  --new-password-file ARCH
                         user: archivo con la clave del usuario nuevo
  -h, --help             esta ayuda

Códigos de salida: 0 bien, 1 uso, 2 argumento no válido, 3 la base ya existe,
4 servidor o base inalcanzable, 5 falló un script, 6 error de la base,
7 configuración de la instalación.
)";

QTextStream& out()
{
    static QTextStream s(stdout);
    return s;
}

QTextStream& err()
{
    static QTextStream s(stderr);
    return s;
}

QString defaultScripts()
{
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/norvale/db");
    if (QFileInfo(installed + QStringLiteral("/company")).isDir())
        return QDir(installed).absolutePath();
    return QStringLiteral(NORVALE_DB_SCRIPTS_DIR);
}

struct CommandLine {
    QString command;
    QStringList arguments;
    Credentials credentials;
    QString scripts;
    QString keysFile;
    bool randomKeys = false;
    QString newPasswordFile;
};

QByteArray readInput(const QString& file)
{
    QFile f;
    bool opened = false;
    if (file == QLatin1String("-")) {
        opened = f.open(stdin, QIODevice::ReadOnly);
    } else {
        f.setFileName(file);
        opened = f.open(QIODevice::ReadOnly);
    }
    if (!opened)
        throw ToolError(ExitCode::BadArgument, QStringLiteral("No se pudo leer %1.").arg(file));
    return f.readAll();
}

// The first line, without its line end: a password may hold blanks.
QString firstLine(const QByteArray& text)
{
    QString line = QString::fromUtf8(text.left(text.indexOf('\n')));
    if (line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

CommandLine parse(const QStringList& args)
{
    CommandLine cl;
    cl.scripts = defaultScripts();
    cl.credentials.password = qEnvironmentVariable("NORVALE_DB_PASSWORD");
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        auto value = [&]() -> QString {
            if (i + 1 >= args.size())
                throw ToolError(ExitCode::Usage, QStringLiteral("Falta el valor de %1.").arg(a));
            return args[++i];
        };
        if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            cl.command = QStringLiteral("help");
            return cl;
        }
        if (a == QLatin1String("--user")) {
            cl.credentials.user = value();
        } else if (a == QLatin1String("--password-file")) {
            QFile f(value());
            if (!f.open(QIODevice::ReadOnly))
                throw ToolError(ExitCode::BadArgument, QStringLiteral("No se pudo leer %1.").arg(f.fileName()));
            cl.credentials.password = QString::fromUtf8(f.readLine()).trimmed();
        } else if (a == QLatin1String("--scripts")) {
            cl.scripts = value();
        } else if (a == QLatin1String("--keys-file")) {
            cl.keysFile = value();
        } else if (a == QLatin1String("--random-keys")) {
            cl.randomKeys = true;
        } else if (a == QLatin1String("--new-password-file")) {
            cl.newPasswordFile = value();
        } else if (a.startsWith(QLatin1String("--"))) {
            throw ToolError(ExitCode::Usage, QStringLiteral("Opción desconocida: %1").arg(a));
        } else if (cl.command.isEmpty()) {
            cl.command = a;
        } else {
            cl.arguments << a;
        }
    }
    return cl;
}

Location location(const QString& text)
{
    QString error;
    const auto parsed = parseLocation(text, &error);
    if (!parsed)
        throw ToolError(ExitCode::BadArgument, error);
    return *parsed;
}

void requireArguments(const CommandLine& cl, int minimum, int maximum)
{
    if (cl.arguments.size() < minimum || (maximum >= 0 && cl.arguments.size() > maximum))
        throw ToolError(ExitCode::Usage, QStringLiteral("Argumentos incorrectos para %1; vea --help.").arg(cl.command));
}

int run(const CommandLine& cl)
{
    auto say = [](const QString& line) { out() << line << Qt::endl; };
    if (cl.command == QLatin1String("help")) {
        out() << QString::fromUtf8(usage);
        return 0;
    }
    if (cl.command == QLatin1String("scramble")) {
        requireArguments(cl, 0, 0);
        QTextStream in(stdin);
        const QString password = in.readLine();
        out() << scrambledPassword(password) << Qt::endl;
        return 0;
    }
    if (cl.command == QLatin1String("install")) {
        requireArguments(cl, 2, 2);
        std::optional<Keys> keys;
        if (!cl.keysFile.isEmpty())
            keys = parseKeys(readInput(cl.keysFile));
        installFolder(cl.arguments[0], cl.arguments[1], keys, cl.randomKeys);
        say(QStringLiteral("Instalación registrada en %1").arg(QDir(cl.arguments[0]).absolutePath()));
        return 0;
    }

    if (cl.command == QLatin1String("create")) {
        requireArguments(cl, 1, 2);
        Installation inst(location(cl.arguments[0]), cl.credentials, cl.scripts, say);
        const Location loc = location(cl.arguments[0]);
        const bool sharedMissing = loc.isRemote() || !QFileInfo::exists(loc.sharedPath());
        if (cl.arguments.size() == 1 || sharedMissing) {
            if (loc.isRemote() && cl.arguments.size() == 2) {
                // On a server the shared database may already be there.
                try {
                    inst.createShared();
                } catch (const ToolError& e) {
                    if (e.code() != ExitCode::AlreadyExists)
                        throw;
                }
            } else {
                inst.createShared();
            }
        }
        if (cl.arguments.size() == 2)
            inst.createCompany(cl.arguments[1]);
        say(QStringLiteral("Listo."));
        return 0;
    }
    if (cl.command == QLatin1String("upgrade")) {
        requireArguments(cl, 1, -1);
        Installation inst(location(cl.arguments[0]), cl.credentials, cl.scripts, say);
        int applied = 0;
        for (const UpgradeResult& r : inst.upgrade(cl.arguments.mid(1))) {
            if (r.applied.isEmpty())
                say(QStringLiteral("%1: al día, nada que aplicar.").arg(r.database));
            else
                say(QStringLiteral("%1: %2 scripts aplicados.").arg(r.database).arg(r.applied.size()));
            applied += static_cast<int>(r.applied.size());
        }
        if (applied == 0)
            say(QStringLiteral("Nada que aplicar: todas las bases están al día."));
        return 0;
    }
    if (cl.command == QLatin1String("demo")) {
        requireArguments(cl, 1, 1);
        Installation inst(location(cl.arguments[0]), cl.credentials, cl.scripts, say);
        inst.createDemo();
        say(QStringLiteral("Instalación de demostración lista: compañía %1.").arg(Installation::demoCompany()));
        return 0;
    }
    if (cl.command == QLatin1String("grant")) {
        requireArguments(cl, 3, -1);
        Installation inst(location(cl.arguments[0]), cl.credentials, cl.scripts, say);
        inst.grant(cl.arguments[1], cl.arguments.mid(2));
        say(QStringLiteral("Rol concedido."));
        return 0;
    }
    if (cl.command == QLatin1String("user")) {
        requireArguments(cl, 3, 3);
        Installation inst(location(cl.arguments[0]), cl.credentials, cl.scripts, say);
        const QString password = firstLine(readInput(cl.newPasswordFile.isEmpty() ? QStringLiteral("-") : cl.newPasswordFile));
        inst.serverUser(cl.arguments[1], cl.arguments[2], password);
        say(QStringLiteral("Usuario %1 listo en el servidor, con el rol del módulo.").arg(cl.arguments[2].toUpper()));
        return 0;
    }
    if (cl.command.isEmpty())
        throw ToolError(ExitCode::Usage, QStringLiteral("Falta la orden; vea --help."));
    throw ToolError(ExitCode::Usage, QStringLiteral("Orden desconocida: %1; vea --help.").arg(cl.command));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    db::useSharedEmbeddedRoot(db::defaultEmbeddedRootFolder());
    try {
        return run(parse(app.arguments()));
    } catch (const ToolError& e) {
        err() << e.message() << Qt::endl;
        return static_cast<int>(e.code());
    } catch (const std::exception& e) {
        err() << QString::fromUtf8(e.what()) << Qt::endl;
        return static_cast<int>(ExitCode::DatabaseError);
    }
}
