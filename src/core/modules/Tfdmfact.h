#pragma once
// The invoicing data module, as far as purchasing meets it: the found-document
// slots shared by the purchase types and their sales counterparts (a search
// or cross-reference window leaves the identifier, the consultation reads it).

#include "platform/handover/Slot.h"

#include <QObject>

class Tfdmfact : public QObject {
    Q_OBJECT
public:
    explicit Tfdmfact(QObject* parent = nullptr) : QObject(parent) {}

    handover::Slot<int> id_factura;    // 21 and 31
    handover::Slot<int> id_remision;   // 22 and 32
    handover::Slot<int> id_orden;      // 23 and 34
    handover::Slot<int> id_devolucion; // 24 and 33
    handover::Slot<int> id_cotizacion; // 25 and 35
};
