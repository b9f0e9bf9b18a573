#pragma once
// "Modificar acreedor": the supplier of nit_a_modificar, its third party
// and its supplier data; saving needs the right to create suppliers.

#include "masters/terceros/VentanaTercero.h"

class Tfmodproveedor : public VentanaTercero {
    Q_OBJECT
public:
    explicit Tfmodproveedor(Contexto& contexto);

    static QString no_encontrado() { return QStringLiteral("Error. No se encontró el tercero."); }

protected:
    void grabado() override;
    void escape() override;
};
