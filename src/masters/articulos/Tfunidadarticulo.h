#pragma once
// "Presentaciones": the units an article is bought and sold in, with how
// many base units each holds (the quantity factor, copied into the price
// factor when it changes). A row without unit is dropped; one without
// quantity factor is refused. F2 stores them and closes; a refused or
// failed save keeps the window open with the clerk's rows.

#include "core/windows/Ventana.h"

#include <QString>

namespace dataset { class RecordSet; }
namespace grid { class DataGrid; }

class Tfunidadarticulo : public core::Ventana {
    Q_OBJECT
public:
    explicit Tfunidadarticulo(Contexto& contexto);

    dataset::RecordSet* CUnidades = nullptr;
    grid::DataGrid* Grilla = nullptr;
    const QString& articulo() const { return articulo_; }

    static QString factor_vacio() { return QStringLiteral("No puede dejar el factor de cantidad vacio."); }

private:
    bool grabe();
    void cancele();

    QString articulo_;
};
