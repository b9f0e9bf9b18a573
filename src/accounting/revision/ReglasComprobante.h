#pragma once
// The arithmetic and the checks of a voucher line under review, without
// widgets: the amount a base and a percentage give, the amount that
// balances the voucher, and what a line needs by its account's flags.

#include "platform/amount/Amount.h"

#include <QString>

#include <optional>

namespace reglas_comprobante {

struct Valor {
    Amount debito;
    Amount credito;
};

// A positive base with a positive percentage is a debit, a negative base a
// credit of |base| × percentage / 100, rounded half to even at four
// decimals. Any other pair gives nothing to post (nullopt).
std::optional<Valor> valor_por_porcentaje(Amount base, Amount porcentaje);

// The amount that balances debits against credits, on the side that lacks it.
Valor cuadre(Amount debitos, Amount creditos);

// The account's flags as the chart stores them.
struct Cuenta {
    bool tercero = false;
    bool centro = false;
    bool retencion = false;
    Amount base_minima;
    Amount porcentaje;
};

struct Linea {
    QString cuenta;
    QString tercero;
    QString centro;
    QString subcentro;
    Amount base;
    Amount porcentaje;
    Amount debito;
    Amount credito;
};

bool vacia(const Linea& linea);
// The first refusal of a line, or nullopt when it may be posted. `cuenta` is
// the account's row in the chart; without it only the account itself is
// asked for.
std::optional<QString> revise(const Linea& linea, const std::optional<Cuenta>& cuenta);

// The percentage a base takes from its account: the account's own when the
// line has none and the base reaches the account's minimum.
std::optional<Amount> porcentaje_de_la_cuenta(Amount base, Amount porcentaje, const Cuenta& cuenta);

inline QString falta_nit() { return QStringLiteral("Debe indicar un NIT para el movimiento."); }
inline QString falta_base() { return QStringLiteral("Debe indicar una base para el movimiento."); }
inline QString falta_porcentaje() { return QStringLiteral("Debe indicar un porcentaje para el movimiento."); }
inline QString falta_centro() { return QStringLiteral("Debe indicar un Proyecto-Centro para el movimiento."); }
inline QString falta_cuenta() { return QStringLiteral("Debe indicar una cuenta para el movimiento."); }
inline QString falta_valor(const QString& cuenta)
{
    return QStringLiteral("Debe indicar un valor débito o crédito para la cuenta ") + cuenta
        + QStringLiteral(" o eliminar el registro completo.");
}
inline QString descuadrado() { return QStringLiteral("No puede grabar un comprobante descuadrado"); }

} // namespace reglas_comprobante
