#pragma once
// "Precios artículo": the article's price in each price list, with its
// margin or utility (the configuration says which the clerk keeps), the
// commission and the minimum quantity; prices are rounded by the company's
// price rounding. Only a user with the prices option may save: without it
// the save button is disabled. The costs of the main unit are shown when
// the configuration asks for them.

#include "core/windows/Ventana.h"

#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
namespace dataset { class RecordSet; }
namespace grid { class DataGrid; }

class Tfpreciosart : public core::Ventana {
    Q_OBJECT
public:
    explicit Tfpreciosart(Contexto& contexto);

    dataset::RecordSet* CPrecios = nullptr;
    dataset::RecordSet* CListas = nullptr;
    grid::DataGrid* Grilla = nullptr;
    QPushButton* Grabar = nullptr;
    const QString& articulo() const { return articulo_; }

private:
    void muestre_costos(QWidget* panel);
    bool grabe();
    void cancele();

    QString articulo_;
    bool fila_agregada_ = false; // since the last save
    bool redondeando_ = false;
};
