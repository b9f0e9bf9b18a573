#pragma once
// "Grupos acreedores": the supplier groups with their default accounts.
// Each account typed is checked against the chart (emptied when refused);
// a double click on an account cell picks it from the accounts window.

#include "masters/terceros/VentanaTabla.h"

class Tfgruprov : public VentanaTabla {
    Q_OBJECT
public:
    explicit Tfgruprov(Contexto& contexto);

    static const QStringList& columnas_cuenta();

private:
    void elija_cuenta(const QString& campo);
    bool revisando_ = false;
};
