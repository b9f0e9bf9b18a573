#pragma once
// Whether the signed-in user holds an option of a module of the suite in
// this company. Administrators hold every option without a query; everyone
// else holds exactly the rows of ACCESO_USUARIO whose ACUS_SI is "S". Every
// check reads the table anew, so a right granted or withdrawn while the
// module runs counts from the next check on.

#include <QString>

#include <functional>

namespace db { class Database; }

namespace core {

class ControlAcceso {
public:
    // The sign-in values are read at each check: they are set after the
    // shared data module that owns this object is created.
    ControlAcceso(std::function<db::Database*()> compania, std::function<QString()> usuario,
                  std::function<bool()> es_administrador);

    // db::Error when the table cannot be read; the guarded action must not
    // happen then. Without a company connection nothing is allowed.
    bool valide_acceso(const QString& modulo, int opcion) const;
    // The same check where the module asks on behalf of a named user; the
    // module only ever names the signed-in one.
    bool acceso_editacomproba(const QString& modulo, int opcion) const;

private:
    bool tiene(const QString& usuario, const QString& modulo, int opcion) const;

    std::function<db::Database*()> compania_;
    std::function<QString()> usuario_;
    std::function<bool()> esAdministrador_;
};

} // namespace core
