#pragma once
// "Composición producto": the articles a product is made of, each with its
// quantity and unit. A component is typed by code or barcode, or picked
// from the article search ("?" or a double click). A row without component
// is dropped. F2 stores the rows and whether the components' weight equals
// the produced quantity's, and closes; a refused or failed save keeps the
// window open with the clerk's rows.

#include "core/windows/Ventana.h"

#include <QString>

namespace dataset { class Field; class RecordSet; }
namespace editors { class FieldCheckBox; }
namespace grid { class DataGrid; }

class Tfarticulosprod : public core::Ventana {
    Q_OBJECT
public:
    explicit Tfarticulosprod(Contexto& contexto);

    dataset::RecordSet* CComposicion = nullptr;
    dataset::RecordSet* CProducto = nullptr;
    grid::DataGrid* Grilla = nullptr;
    const QString& producto() const { return producto_; }

private:
    void componente_tecleado(dataset::Field& tecleado);
    void elija_componente();
    void ponga_componente(const QString& codigo);
    bool grabe();
    void cancele();

    QString producto_;
    bool poniendo_ = false;
};
