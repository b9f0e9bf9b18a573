#pragma once
// The supplier delivery note print window.

#include "printing/windows/VentanaImpresion.h"

class Tfimprremisionc : public impresion::VentanaImpresion {
    Q_OBJECT
public:
    explicit Tfimprremisionc(Contexto& contexto);
};
