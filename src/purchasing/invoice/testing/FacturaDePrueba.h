#pragma once
// For the invoice's tests: a company database copied from the template,
// connected to the data modules and signed in, and statements run on it.

#include "app/modules/ModulosDatos.h"
#include "core/Tfdm.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/testing/TestDatabases.h"

#include <QStringList>

namespace factura_prueba {

inline void conecte(ModulosDatos& m, db::testdb::ScratchFolder& carpeta)
{
    db::testdb::prepareEmbeddedClient();
    const QString ruta = db::testdb::copyOfTemplate(QStringLiteral("company"), carpeta.path(QStringLiteral("c.fdb")));
    m.dm.conecte_compania(db::testdb::embeddedParams(ruta));
    core::Sesion sesion;
    sesion.usuario = QStringLiteral("COMPRAS1");
    m.dm.inicie_sesion(std::move(sesion));
}

inline void ejecute(Tfdm& dm, const QStringList& sentencias, const db::Bindings& valores = {})
{
    db::Transaction t(*dm.compania());
    for (const QString& s : sentencias)
        db::execute(t, s, valores);
    t.commit();
}

} // namespace factura_prueba
