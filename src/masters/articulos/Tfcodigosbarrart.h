#pragma once
// "Códigos de barras": the barcodes of an article, each for one of its
// units. A barcode that another article carries, or that is an article's
// code, is refused as it is typed. A row without barcode is dropped. F2
// stores them and closes; a refused or failed save keeps the window open.

#include "core/windows/Ventana.h"

#include <QString>
#include <QStringList>

namespace dataset { class Field; class RecordSet; }
namespace grid { class DataGrid; }

class Tfcodigosbarrart : public core::Ventana {
    Q_OBJECT
public:
    explicit Tfcodigosbarrart(Contexto& contexto);

    dataset::RecordSet* CBarras = nullptr;
    grid::DataGrid* Grilla = nullptr;
    const QString& articulo() const { return articulo_; }

private:
    void revise_barras(dataset::Field& barras);
    bool grabe();
    void cancele();

    QString articulo_;
    QString descripcion_;
    QStringList unidades_;
    QString alEntrar_; // the row's barcode when the row was entered
    bool revisando_ = false;
};
