#pragma once
// "Tarifas de IVA": the VAT rates and the accounts each suggests for the
// articles that carry it. The sales account is checked against the chart;
// a double click on an account cell picks it from the chart. A row without
// code is dropped. F2 stores and closes; Esc discards and closes.

#include "core/windows/Ventana.h"

namespace dataset { class Field; class RecordSet; }
namespace grid { class DataGrid; }

class Tftarifiva : public core::Ventana {
    Q_OBJECT
public:
    explicit Tftarifiva(Contexto& contexto);

    dataset::RecordSet* CTarifas = nullptr;
    grid::DataGrid* Grilla = nullptr;

private:
    void revise_cuenta_ventas(dataset::Field& cuenta);
    void elija_cuenta(int columna);
    bool grabe();
    void cancele();

    bool revisando_ = false;
};
