#pragma once
// "Conceptos": the categories of voucher lines, kept in a grid. Opened to
// pick, Enter and a double click hand the code over in
// concepto_seleccionado.

#include "core/windows/Ventana.h"

namespace dataset { class RecordSet; }
namespace grid { class DataGrid; }

class Tfconceptos : public core::Ventana {
    Q_OBJECT
public:
    explicit Tfconceptos(Contexto& contexto);

    dataset::RecordSet* CConceptos = nullptr;
    grid::DataGrid* Grilla = nullptr;

private:
    void seleccione();
    void cancele();

    bool desde_menu_ = false;
};
