#pragma once
// The article label print window: labels for the articles of a code range,
// as many of each as asked, opened with the chosen article in both boxes.

#include "printing/windows/VentanaImpresion.h"

class QLineEdit;
class QSpinBox;

class Tfimprarticulo : public impresion::VentanaImpresion {
    Q_OBJECT
public:
    explicit Tfimprarticulo(Contexto& contexto);

    QLineEdit* Desde = nullptr;
    QLineEdit* Hasta = nullptr;
    QSpinBox* Cantidad = nullptr;

protected:
    void imprima() override;
};
