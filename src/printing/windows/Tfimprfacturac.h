#pragma once
// The purchase invoice print window, opened after the save, from the consultation and from the format preview.

#include "printing/windows/VentanaImpresion.h"

class Tfimprfacturac : public impresion::VentanaImpresion {
    Q_OBJECT
public:
    explicit Tfimprfacturac(Contexto& contexto);
};
