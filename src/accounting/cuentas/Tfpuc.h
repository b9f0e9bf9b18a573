#pragma once
// "Plan Unico de Cuentas": the standard chart of the kind the company uses.
// Opened by the new-account window it picks a row (its code in
// cuenta_seleccionada); from the main window it only browses. "Crear
// Seleccionadas" creates the selected rows in the company's chart.

#include "core/search/VentanaBusqueda.h"

class Tfdm;

class Tfpuc : public core::VentanaBusqueda {
    Q_OBJECT
public:
    explicit Tfpuc(Contexto& contexto);

    static QString ruta_elegir() { return QStringLiteral("elige_puc"); }
    // "TIPO DE PUC A UTILIZAR": COMERCIAL 1, OFICIAL 2, COOPERATIVO 3,
    // SERVICIOSP 4, anything else (empty included) 5.
    static int tipo_puc(Tfdm& dm);
    int tipo() const { return tipo_; }

protected:
    core::busqueda::Consulta consulta(const Criterio& criterio) const override;
    void entregue() override;

private:
    void cree_seleccionadas();

    int tipo_ = 5;
};
