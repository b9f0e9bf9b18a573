#pragma once
// "Interfaz contable": the choice among the interfaces of one document type
// and prefix (interfaz_tipo, interfaz_prefijo in); the one accepted goes out
// in interfaz_seleccionada.

#include "accounting/ListaEleccion.h"

class Tfpreginterfaz : public ListaEleccion {
    Q_OBJECT
public:
    explicit Tfpreginterfaz(Contexto& contexto);
};
