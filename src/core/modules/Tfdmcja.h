#pragma once
// The cash data module: found-document slots of the cash documents.

#include "core/numbering/RanuraDocumento.h"
#include "platform/handover/Slot.h"

#include <QObject>

#include <vector>

class Tfdmcja : public QObject {
    Q_OBJECT
public:
    explicit Tfdmcja(QObject* parent = nullptr) : QObject(parent) {}

    handover::Slot<int> id_recibo_caja;        // 61
    handover::Slot<int> id_egreso;             // 62 (and supplier payments, 54)
    handover::Slot<int> id_cambio_documento;   // 63
    handover::Slot<int> id_consignacion;       // 64
    handover::Slot<int> id_recibo_provisional; // 65
    handover::Slot<int> id_traslado_caja;      // 66

    // Supplier payments are disbursements: they share the disbursement's slot.
    std::vector<core::numeracion::RanuraDocumento> ranuras_documento()
    {
        return {{54, &id_egreso},           {61, &id_recibo_caja},  {62, &id_egreso},
                {63, &id_cambio_documento}, {64, &id_consignacion}, {65, &id_recibo_provisional},
                {66, &id_traslado_caja}};
    }
};
