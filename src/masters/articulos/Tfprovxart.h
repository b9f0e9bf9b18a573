#pragma once
// "Proveedores por artículo": who sells the article, newest quotation
// first, with the supplier's own code and description of it, the last cost
// and that cost with the article's VAT. Read only.

#include "core/windows/Ventana.h"

namespace dataset { class RecordSet; }
namespace grid { class DataGrid; }

class Tfprovxart : public core::Ventana {
    Q_OBJECT
public:
    explicit Tfprovxart(Contexto& contexto);

    dataset::RecordSet* CProveedores = nullptr;
    grid::DataGrid* Grilla = nullptr;
};
