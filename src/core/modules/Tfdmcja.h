#pragma once
// The cash data module: found-document slots of the cash documents.

#include "platform/handover/Slot.h"

#include <QObject>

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
};
