#pragma once
// The chart of accounts as the account windows read and write it, one
// account at a time; every value reaches the server bound.

#include "platform/amount/Amount.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace db { class Database; }

struct DatosCuenta {
    QString codigo;
    QString nombre;
    bool tercero = false;
    bool centro = false;
    bool retencion = false;
    QString tipo = QStringLiteral("N"); // N, I, C, A
    QString ajuste;
    QString correccion;
    bool ajuste_debito = true;
    Amount base_minima;
    Amount porcentaje;
};

namespace registro_cuentas {

std::optional<DatosCuenta> lea(db::Database& base, const QString& codigo);
// The parent's code as PADRE gives it; empty when there is none.
QString padre(db::Database& base, const QString& codigo);
bool tiene_movimientos(db::Database& base, const QString& codigo);
QStringList codigos(db::Database& base);
// db::Error when the server refuses.
void inserte(db::Database& base, const DatosCuenta& cuenta);
void actualice(db::Database& base, const DatosCuenta& cuenta);
// The three flags of the account and of every account below it.
void aplique_a_subcuentas(db::Database& base, const DatosCuenta& cuenta);

// A standard-chart row as an account to create: flags and adjustment pair
// from the row, the rest as a new account has it.
std::optional<DatosCuenta> desde_puc(db::Database& base, int tipo_puc, const QString& codigo);

} // namespace registro_cuentas
