#include "CompaniaCargada.h"

#include <QCoreApplication>
#include <QFile>

QString compania_cargada(const QString& guardada, db::testdb::ScratchFolder& carpeta, const QString& archivo,
                         const std::function<void(db::Database&)>& cargue)
{
    const QString kept = QCoreApplication::applicationDirPath() + u'/' + guardada;
    if (!QFile::exists(kept)) {
        const QString nueva = db::testdb::copyOfTemplate(QStringLiteral("company"), carpeta.path(QStringLiteral("carga.fdb")));
        {
            db::Database base = db::Database::attach(db::testdb::embeddedParams(nueva));
            cargue(base);
        }
        // Renamed into place only once whole, so an interrupted load is redone.
        QFile::copy(nueva, kept + QStringLiteral(".tmp"));
        QFile::rename(kept + QStringLiteral(".tmp"), kept);
    }
    const QString ruta = carpeta.path(archivo);
    QFile::copy(kept, ruta);
    QFile(ruta).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return ruta;
}
