#pragma once
// A small table kept in a grid (supplier groups, cities, countries): every
// row of the table, edited in place; F2 stores the changes and closes, Esc
// drops them and closes. A row left without its code is dropped silently.

#include "core/windows/Ventana.h"

#include <QString>

#include <vector>

namespace dataset { class RecordSet; }
namespace grid { class DataGrid; struct GridColumn; }

class VentanaTabla : public core::Ventana {
    Q_OBJECT
public:
    dataset::RecordSet* CTabla = nullptr;
    grid::DataGrid* grilla() const { return grilla_; }

    void grabe();
    void cancele();

protected:
    // `tabla` and `clave` come from our own code; the rows in key order.
    VentanaTabla(Contexto& contexto, const QString& titulo, QSize tamano, const QString& tabla, const QString& clave,
                 const std::vector<grid::GridColumn>& columnas);

private:
    grid::DataGrid* grilla_ = nullptr;
    QString clave_;
};
