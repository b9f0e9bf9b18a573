#include "accounting/revision/ReglasComprobante.h"

namespace reglas_comprobante {

namespace {

Amount absoluto(Amount a) { return a < Amount() ? -a : a; }

} // namespace

std::optional<Valor> valor_por_porcentaje(Amount base, Amount porcentaje)
{
    if (porcentaje <= Amount() || base == Amount())
        return std::nullopt;
    const Amount valor = percentage(absoluto(base), porcentaje);
    if (base > Amount())
        return Valor{valor, Amount()};
    return Valor{Amount(), valor};
}

Valor cuadre(Amount debitos, Amount creditos)
{
    const Amount diferencia = debitos - creditos;
    if (diferencia > Amount())
        return Valor{Amount(), diferencia};
    return Valor{-diferencia, Amount()};
}

bool vacia(const Linea& l)
{
    return l.cuenta.isEmpty() && l.tercero.isEmpty() && l.centro.isEmpty() && l.subcentro.isEmpty()
        && l.base == Amount() && l.porcentaje == Amount() && l.debito == Amount() && l.credito == Amount();
}

std::optional<QString> revise(const Linea& l, const std::optional<Cuenta>& cuenta)
{
    if (l.cuenta.isEmpty())
        return falta_cuenta();
    if (!cuenta)
        return std::nullopt;
    if (cuenta->retencion) {
        if (l.tercero.isEmpty())
            return falta_nit();
        if (l.base == Amount())
            return falta_base();
        if (l.porcentaje == Amount())
            return falta_porcentaje();
    }
    if (cuenta->tercero && l.tercero.isEmpty())
        return falta_nit();
    if (cuenta->centro && (l.centro.isEmpty() || l.subcentro.isEmpty()))
        return falta_centro();
    if (l.debito == Amount() && l.credito == Amount())
        return falta_valor(l.cuenta);
    return std::nullopt;
}

std::optional<Amount> porcentaje_de_la_cuenta(Amount base, Amount porcentaje, const Cuenta& cuenta)
{
    if (porcentaje != Amount() || base == Amount() || absoluto(base) < cuenta.base_minima)
        return std::nullopt;
    return cuenta.porcentaje;
}

} // namespace reglas_comprobante
