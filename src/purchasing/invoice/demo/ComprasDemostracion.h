#pragma once
// The demonstration company's first purchases: a few invoices of its
// suppliers typed line by line through the invoice's entry rules and
// stored by the invoice's own save (posted, the cash one with its payment
// voucher), so that the search, consultation and report windows have real
// documents to show. The save runs as the window runs it, without the
// posting review and without printing.

#include <QString>

#include <stdexcept>

struct Contexto;

namespace compras_demostracion {

// A save that stopped, or a rule that refused what was typed.
class ErrorDemostracion : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Resultado {
    int facturas = 0;  // invoices stored now
    int egresos = 0;   // of them paid in cash with their voucher
    bool ya_tenia = false; // the company held purchase invoices: nothing was done
};

// Nothing is typed when the company holds purchase invoices already, so
// that running it again on an existing demonstration changes nothing.
Resultado grabe_compras(Contexto& contexto);

} // namespace compras_demostracion
