#pragma once
// The receivables data module: found-document slots of the customer documents.

#include "platform/handover/Slot.h"

#include <QObject>

class Tfdmcar : public QObject {
    Q_OBJECT
public:
    explicit Tfdmcar(QObject* parent = nullptr) : QObject(parent) {}

    handover::Slot<int> id_nota_debito;    // 41
    handover::Slot<int> id_nota_credito;   // 42
    handover::Slot<int> id_aplicacion;     // 43
    handover::Slot<int> id_pago;           // 44
    handover::Slot<int> id_anticipo;       // 45
};
