#pragma once
// The purchase quotation print window; its preview setting is the GENERAL module's.

#include "printing/windows/VentanaImpresion.h"

class Tfimprcotizaci : public impresion::VentanaImpresion {
    Q_OBJECT
public:
    explicit Tfimprcotizaci(Contexto& contexto);
};
