#pragma once
// The purchase order print window: the order's lines of a warehouse range,
// in one job, or one job per warehouse of the range that has lines.

#include "printing/windows/VentanaImpresion.h"

class QCheckBox;
class QComboBox;

class Tfimprorden : public impresion::VentanaImpresion {
    Q_OBJECT
public:
    explicit Tfimprorden(Contexto& contexto);

    QComboBox* Desde = nullptr;
    QComboBox* Hasta = nullptr;
    QCheckBox* PorBodega = nullptr;

protected:
    void imprima() override;

private:
    std::vector<db::Row> lea_rango(db::Transaction& tr, const QString& desde, const QString& hasta);
};
