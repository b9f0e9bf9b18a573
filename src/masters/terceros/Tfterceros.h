#pragma once
// "Busqueda de Terceros": every third party by NIT, name or contact, for the
// accounting windows. Picking lists the active ones only and hands back the
// NIT and the name; browsing shows the inactive ones too, in red.

#include "core/search/VentanaBusqueda.h"

class Tfterceros : public core::VentanaBusqueda {
    Q_OBJECT
public:
    explicit Tfterceros(Contexto& contexto);

protected:
    core::busqueda::Consulta consulta(const Criterio& criterio) const override;
    void entregue() override;
    void modifique() override;
    void enter_en_grilla() override;
    void onActivated() override;

private:
    void nuevo();
    void elimine();
};
