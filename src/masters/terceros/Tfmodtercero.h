#pragma once
// "Modificar tercero": the third party of nit_a_modificar; it stays open
// after saving. Marked as client or supplier, it gets the rows it lacks.

#include "masters/terceros/VentanaTercero.h"

class Tfmodtercero : public VentanaTercero {
    Q_OBJECT
public:
    explicit Tfmodtercero(Contexto& contexto);

    static QString no_encontrado() { return QStringLiteral("No se encontró el NIT seleccionado."); }

protected:
    void grabado() override;
};
