#include "core/config/Configuracion.h"

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/widgets/messages/MessageService.h"

namespace core {

namespace {

const QString todaLaConfiguracion = QStringLiteral(R"sql(
    SELECT CONF_MODULO, CONF_CATEGORIA, CONF_PROPIEDAD, CONF_VALOR
      FROM CONFIGURACION)sql");

} // namespace

Configuracion::Configuracion(widgets::MessageService& mensajes)
    : mensajes_(mensajes)
{
}

void Configuracion::cargue_configuracion(db::Database& compania)
{
    QHash<Clave, QString> leidos;
    db::Transaction tr(compania, db::Transaction::Mode::ReadOnly);
    db::Statement consulta(tr, todaLaConfiguracion);
    db::Cursor cursor = consulta.open(tr);
    while (cursor.next()) {
        const db::Row& fila = cursor.row();
        leidos.insert({fila[0].toText(), fila[1].toText(), fila[2].toText()}, fila[3].toText());
    }
    cursor.close();
    tr.commit();
    valores_ = std::move(leidos);
}

QString Configuracion::configuracion(const QString& modulo, const QString& categoria, const QString& propiedad) const
{
    const auto it = valores_.constFind(Clave{modulo, categoria, propiedad});
    if (it != valores_.cend())
        return *it;
    mensajes_.error(QStringLiteral("Error"), QStringLiteral("No se encontró la configuración ") + propiedad);
    return {};
}

bool Configuracion::es_si(const QString& modulo, const QString& categoria, const QString& propiedad) const
{
    return configuracion(modulo, categoria, propiedad) == QLatin1String("SI");
}

bool Configuracion::no_es_no(const QString& modulo, const QString& categoria, const QString& propiedad) const
{
    return configuracion(modulo, categoria, propiedad) != QLatin1String("NO");
}

std::int64_t Configuracion::entero(const QString& modulo, const QString& categoria, const QString& propiedad) const
{
    return texto_a_entero(configuracion(modulo, categoria, propiedad));
}

Amount Configuracion::decimal(const QString& modulo, const QString& categoria, const QString& propiedad) const
{
    return texto_a_decimal(configuracion(modulo, categoria, propiedad));
}

std::optional<QDate> Configuracion::fecha(const QString& modulo, const QString& categoria, const QString& propiedad) const
{
    return texto_a_fecha(configuracion(modulo, categoria, propiedad));
}

} // namespace core
