#include "accounting/interfaces/Tfpreginterfaz.h"

#include "accounting/Tfdmcnt.h"
#include "core/Contexto.h"
#include "core/Tfdm.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

namespace {

std::vector<ListaEleccion::Fila> interfaces(Contexto& c)
{
    const int tipo = c.dmcnt.interfaz_tipo.take().value_or(0);
    const QString prefijo = c.dmcnt.interfaz_prefijo.take().value_or(QString());
    db::Transaction tr(*c.dm.compania(), db::Transaction::Mode::ReadOnly);
    std::vector<ListaEleccion::Fila> filas;
    for (const db::Row& f : db::queryAll(tr,
             QStringLiteral("select INCO_ID, INCO_NOMBRE from INTERFAZ_COMPRAS"
                            " where tido_cod = :TIPO and pref_pre = :PREFIJO order by INCO_ID"),
             {{QStringLiteral("TIPO"), tipo}, {QStringLiteral("PREFIJO"), prefijo}}))
        filas.emplace_back(static_cast<int>(f[0].toInt()), f[1].isNull() ? QString() : f[1].toText());
    return filas;
}

} // namespace

Tfpreginterfaz::Tfpreginterfaz(Contexto& contexto)
    : ListaEleccion(contexto, QStringLiteral("Interfaz contable"), QStringLiteral("Interfaz a aplicar"),
                    interfaces(contexto), QSize(271, 172))
{
    setObjectName(QStringLiteral("Tfpreginterfaz"));
    connect(this, &ListaEleccion::finished, this, [this, &contexto](widgets::ModalResult r) {
        if (r == widgets::ModalResult::Ok && elegida())
            contexto.dmcnt.interfaz_seleccionada.put(*elegida());
    });
}
