#pragma once
// The receivables data module: found-document slots of the customer documents.

#include "core/numbering/RanuraDocumento.h"
#include "platform/handover/Slot.h"

#include <QObject>

#include <vector>

class Tfdmcar : public QObject {
    Q_OBJECT
public:
    explicit Tfdmcar(QObject* parent = nullptr) : QObject(parent) {}

    handover::Slot<int> id_nota_debito;    // 41
    handover::Slot<int> id_nota_credito;   // 42
    handover::Slot<int> id_aplicacion;     // 43
    handover::Slot<int> id_pago;           // 44
    handover::Slot<int> id_anticipo;       // 45

    std::vector<core::numeracion::RanuraDocumento> ranuras_documento()
    {
        return {{41, &id_nota_debito}, {42, &id_nota_credito}, {43, &id_aplicacion}, {44, &id_pago}, {45, &id_anticipo}};
    }
};
