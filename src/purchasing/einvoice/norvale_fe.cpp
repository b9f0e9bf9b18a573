// norvale-fe: lists a folder of received electronic invoices and says which
// ones the company has entered already. It reads the company; it never
// writes to it.

#include "purchasing/einvoice/ListadoCarpeta.h"

#include "platform/db/Database.h"
#include "platform/db/EmbeddedRoot.h"
#include "platform/db/Transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <optional>

using namespace factura_electronica;

namespace {

const char uso[] = R"(Uso: norvale-fe CARPETA [opciones]

Lee las facturas electrónicas recibidas (.xml o .zip) de CARPETA y muestra,
por archivo, proveedor, número, fecha, total, si ya está registrada en la
compañía y el resultado de sus firmas. No cambia nada.

Opciones:
  --base BASE            base de la compañía (ruta local o servidor:ruta);
                         sin ella no se dice si ya está registrada
  --nit NIT              NIT de la compañía, para avisar de facturas de otro
                         comprador
  --user USUARIO         usuario de la base de datos (SYSDBA si se omite)
  --password-file ARCH   archivo con la clave; también se toma de la
                         variable NORVALE_DB_PASSWORD
  -h, --help             esta ayuda

Códigos de salida: 0 bien, 1 uso, 4 base inalcanzable, 6 error de la base.
)";

struct Orden {
    QString carpeta;
    db::ConnectionParams base;
    QString nit;
};

QString primera_linea(const QString& archivo)
{
    QFile f(archivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString linea = QString::fromUtf8(f.readLine());
    while (linea.endsWith(u'\n') || linea.endsWith(u'\r'))
        linea.chop(1);
    return linea;
}

std::optional<Orden> lea_orden(const QStringList& args, QTextStream& err)
{
    Orden o;
    o.base.user = QStringLiteral("SYSDBA");
    o.base.password = qEnvironmentVariable("NORVALE_DB_PASSWORD");
    for (int i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool con_valor = a == u"--base" || a == u"--nit" || a == u"--user" || a == u"--password-file";
        if (con_valor && i + 1 >= args.size()) {
            err << "Falta el valor de " << a << Qt::endl;
            return std::nullopt;
        }
        if (a == u"-h" || a == u"--help")
            return std::nullopt;
        if (a == u"--base")
            o.base.path = args[++i];
        else if (a == u"--nit")
            o.nit = args[++i];
        else if (a == u"--user")
            o.base.user = args[++i];
        else if (a == u"--password-file")
            o.base.password = primera_linea(args[++i]);
        else if (o.carpeta.isEmpty() && !a.startsWith(u"-"))
            o.carpeta = a;
        else {
            err << "Argumento no válido: " << a << Qt::endl;
            return std::nullopt;
        }
    }
    if (o.carpeta.isEmpty())
        return std::nullopt;
    return o;
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const std::optional<Orden> orden = lea_orden(app.arguments(), err);
    if (!orden) {
        err << uso;
        return 1;
    }
    const NumberSeparators colombianos{u',', u'.'};
    if (orden->base.path.isEmpty()) {
        out << texto_listado(liste_carpeta(orden->carpeta, nullptr, orden->nit), colombianos, false);
        return 0;
    }
    db::useSharedEmbeddedRoot(db::defaultEmbeddedRootFolder());
    std::optional<db::Database> base;
    try {
        base.emplace(db::Database::attach(orden->base));
    } catch (const std::exception& e) {
        err << "No se pudo abrir la base " << orden->base.path << ": " << QString::fromUtf8(e.what()) << Qt::endl;
        return 4;
    }
    try {
        db::Transaction tr(*base, db::Transaction::Mode::ReadOnly);
        out << texto_listado(liste_carpeta(orden->carpeta, &tr, orden->nit), colombianos, true);
        tr.rollback();
    } catch (const std::exception& e) {
        err << QString::fromUtf8(e.what()) << Qt::endl;
        return 6;
    }
    return 0;
}
