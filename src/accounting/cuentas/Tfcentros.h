#pragma once
// "Registro de centros de costo": the centres ("Proyectos") and, under the
// current one, its sub-centres ("Centros de costo"). Picks a pair into
// centro_seleccionado / subcentro_seleccionado; F2 stores both levels with
// option 20 of "CONTABILIDAD".

#include "core/windows/Ventana.h"

namespace dataset { class RecordSet; }
namespace grid { class DataGrid; }

class Tfcentros : public core::Ventana {
    Q_OBJECT
public:
    explicit Tfcentros(Contexto& contexto);

    dataset::RecordSet* CProyectos = nullptr;
    dataset::RecordSet* CCentros = nullptr;
    grid::DataGrid* GProyectos = nullptr;
    grid::DataGrid* GCentros = nullptr;

protected:
    void onActivated() override;

private:
    void seleccione();
    void grabe();
    void cancele();

    bool modal_ = false;
};
