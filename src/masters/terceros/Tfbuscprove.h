#pragma once
// "Búsqueda de Acreedores": the suppliers, inactive ones included, searched
// by NIT, name, code or contact. From the menu it browses; opened by a
// document it picks, handing the NIT back through nit_seleccionado.

#include "core/search/VentanaBusqueda.h"

class Tfbuscprove : public core::VentanaBusqueda {
    Q_OBJECT
public:
    explicit Tfbuscprove(Contexto& contexto);

protected:
    core::busqueda::Consulta consulta(const Criterio& criterio) const override;
    QString ordenInicial(const Criterio& criterio) const override;
    void entregue() override;
    void modifique() override;
    void onActivated() override;

private:
    // F3: with option 12, the third party and its supplier row, after the
    // question; without it the refusal closes the window.
    void elimine();
    // F5: with option 10, the new supplier window.
    void nuevo();

    // After a title click the suppliers come from a left join, and later
    // searches build on it.
    mutable bool unionExterna_ = false;
    mutable bool primera_ = true;
};
