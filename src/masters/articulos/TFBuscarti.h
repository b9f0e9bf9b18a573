#pragma once
// "Busqueda de artículos": the articles found by the words typed, each word
// in the chosen column, read through consulta_articulos_vtas. From the menu
// it browses and may show the inactive articles; opened by a document it
// picks, handing the code back through articulo_seleccionado.

#include "core/search/VentanaBusqueda.h"

class QCheckBox;

class TFBuscarti : public core::VentanaBusqueda {
    Q_OBJECT
public:
    explicit TFBuscarti(Contexto& contexto);

    // The words the procedure receives: no more than this many.
    static constexpr int maximoPalabras = 5;

protected:
    core::busqueda::Consulta consulta(const Criterio& criterio) const override;
    void buscado(const Criterio& criterio) override;
    void entregue() override;
    void modifique() override;
    void onActivated() override;

private:
    void elimine();
    // The window of the route, for the current article (articulo_actual).
    void abra_con_articulo(const QString& ruta);
    void imprima_rotulos();
    void abra_encima(const QString& ruta);

    QCheckBox* inactivos_ = nullptr;
};
