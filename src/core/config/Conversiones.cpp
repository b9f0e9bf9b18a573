#include "core/config/Conversiones.h"

namespace core {

ErrorConversion::ErrorConversion(const QString& texto)
    : std::runtime_error(texto.toStdString())
    , texto_(texto)
{
}

std::int64_t texto_a_entero(const QString& texto)
{
    bool ok = false;
    const std::int64_t valor = texto.trimmed().toLongLong(&ok, 10);
    if (!ok)
        throw ErrorConversion(QStringLiteral("'%1' no es un valor entero válido").arg(texto));
    return valor;
}

Amount texto_a_decimal(const QString& texto)
{
    QString limpio = texto.trimmed();
    if (!limpio.contains(u'.') && limpio.count(u',') == 1)
        limpio.replace(u',', u'.');
    const std::optional<Amount> valor = Amount::fromString(limpio);
    if (!valor)
        throw ErrorConversion(QStringLiteral("'%1' no es un valor numérico válido").arg(texto));
    return *valor;
}

std::optional<QDate> texto_a_fecha(const QString& texto)
{
    if (texto.isEmpty())
        return std::nullopt;
    const auto invalida = [&] { return ErrorConversion(QStringLiteral("'%1' no es una fecha válida").arg(texto)); };
    if (texto.size() != 8)
        throw invalida();
    for (QChar c : texto) {
        if (c < u'0' || c > u'9')
            throw invalida();
    }
    const QDate fecha(texto.left(4).toInt(), texto.mid(4, 2).toInt(), texto.mid(6, 2).toInt());
    if (!fecha.isValid())
        throw invalida();
    return fecha;
}

} // namespace core
