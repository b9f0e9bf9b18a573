#pragma once
// "Paises": the countries of the third parties.

#include "masters/terceros/VentanaTabla.h"

class Tfpaises : public VentanaTabla {
    Q_OBJECT
public:
    explicit Tfpaises(Contexto& contexto);
};
