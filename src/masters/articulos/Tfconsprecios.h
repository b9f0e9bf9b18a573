#pragma once
// "Consulta de Precios": the article's price in each list for the unit
// chosen (its first unit at first), rounded as the company rounds prices;
// the lists of the user's branch stand out. The minimum sale price, taxes
// included, is shown when the configuration shows costs.

#include "core/windows/Ventana.h"

#include <QString>

class QComboBox;
class QLineEdit;
namespace dataset { class RecordSet; }
namespace grid { class DataGrid; }

class Tfconsprecios : public core::Ventana {
    Q_OBJECT
public:
    explicit Tfconsprecios(Contexto& contexto);

    dataset::RecordSet* CPrecios = nullptr;
    dataset::RecordSet* CListas = nullptr;
    grid::DataGrid* Grilla = nullptr;
    QComboBox* Unidad = nullptr;
    QLineEdit* PrecioMinimo = nullptr;

private:
    void consulte();

    QString articulo_;
};
