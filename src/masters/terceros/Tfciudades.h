#pragma once
// "Ciudades": the cities offered to third parties; only active ones are.

#include "masters/terceros/VentanaTabla.h"

class Tfciudades : public VentanaTabla {
    Q_OBJECT
public:
    explicit Tfciudades(Contexto& contexto);
};
