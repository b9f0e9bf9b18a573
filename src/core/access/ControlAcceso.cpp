#include "core/access/ControlAcceso.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace core {

namespace {

const QString accesoUsuario = QStringLiteral(R"sql(
    SELECT ACUS_SI
      FROM ACCESO_USUARIO
     WHERE USER_COD = :USUARIO
       AND ACUS_MODULO = :MODULO
       AND ACUS_OPCION = :OPCION)sql");

} // namespace

ControlAcceso::ControlAcceso(std::function<db::Database*()> compania, std::function<QString()> usuario,
                             std::function<bool()> es_administrador)
    : compania_(std::move(compania)), usuario_(std::move(usuario)), esAdministrador_(std::move(es_administrador))
{
}

bool ControlAcceso::valide_acceso(const QString& modulo, int opcion) const
{
    return acceso_editacomproba(modulo, opcion);
}

bool ControlAcceso::acceso_editacomproba(const QString& modulo, int opcion) const
{
    if (esAdministrador_())
        return true;
    return tiene(usuario_(), modulo, opcion);
}

bool ControlAcceso::tiene(const QString& usuario, const QString& modulo, int opcion) const
{
    db::Database* compania = compania_();
    if (!compania)
        return false;
    db::Transaction tr(*compania, db::Transaction::Mode::ReadOnly);
    const auto fila = db::queryOne(tr, accesoUsuario,
                                   {{QStringLiteral("USUARIO"), usuario},
                                    {QStringLiteral("MODULO"), modulo},
                                    {QStringLiteral("OPCION"), opcion}});
    // Only the exact capital: "s", "N", a blank or NULL refuse.
    return fila && !(*fila)[0].isNull() && (*fila)[0].toText() == QLatin1String("S");
}

} // namespace core
