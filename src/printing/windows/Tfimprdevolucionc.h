#pragma once
// The purchase return print window, with the return's voucher.

#include "printing/windows/VentanaImpresion.h"

class Tfimprdevolucionc : public impresion::VentanaImpresion {
    Q_OBJECT
public:
    explicit Tfimprdevolucionc(Contexto& contexto);
};
