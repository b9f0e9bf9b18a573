#include "purchasing/invoice/InterfazContable.h"

#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/messages/MessageService.h"

#include <QStringList>

namespace interfaz {

namespace {

const QString sql_interfaces = QStringLiteral(
    "select INCO_ID ID, INCO_NOMBRE NOMBRE"
    "  from INTERFAZ_COMPRAS"
    " where tido_cod = :TIPO and pref_pre = :PREF_PRE"
    " order by INCO_ID");

} // namespace

int abre_interfaz(Contexto& contexto, const QString& titulo, int tipo, const QString& prefijo, bool elija)
{
    std::vector<db::Row> filas;
    {
        db::Transaction t(*contexto.dm.compania(), db::Transaction::Mode::ReadOnly);
        filas = db::queryAll(t, sql_interfaces, {{QStringLiteral("TIPO"), tipo}, {QStringLiteral("PREF_PRE"), prefijo}});
    }
    if (filas.empty()) {
        contexto.mensajes.information(
            titulo, QStringLiteral("No se han definido interfaces para el documento. No podrá grabar hasta no definirla."));
        return 0;
    }
    if (!elija)
        return 0;
    size_t elegida = 0;
    if (filas.size() > 1) {
        QStringList nombres;
        for (const db::Row& f : filas)
            nombres << f.value(u"NOMBRE").toText();
        const std::optional<int> opcion =
            contexto.mensajes.choose(QStringLiteral("Interfaz contable"), QStringLiteral("Interfaz a aplicar"), nombres);
        if (!opcion)
            return 0;
        elegida = static_cast<size_t>(*opcion);
    }
    const int id = static_cast<int>(filas.at(elegida).value(u"ID").toInt());
    if (id == 0)
        contexto.mensajes.information(titulo, QStringLiteral("La interfaz contable para este documento es incorrecta (ID=0)."));
    return id;
}

} // namespace interfaz
