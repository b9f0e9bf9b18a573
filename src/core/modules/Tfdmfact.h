#pragma once
// The invoicing data module, as far as purchasing meets it: the found-document
// slots shared by the purchase types and their sales counterparts (a search
// or cross-reference window leaves the identifier, the consultation reads it).

#include "core/numbering/RanuraDocumento.h"
#include "platform/handover/Slot.h"

#include <QObject>

#include <vector>

class Tfdmfact : public QObject {
    Q_OBJECT
public:
    explicit Tfdmfact(QObject* parent = nullptr) : QObject(parent) {}

    handover::Slot<int> id_factura;    // 21 and 31
    handover::Slot<int> id_remision;   // 22 and 32
    handover::Slot<int> id_orden;      // 23 and 34
    handover::Slot<int> id_devolucion; // 24 and 33
    handover::Slot<int> id_cotizacion; // 25 and 35

    // Each purchase type shares its slot with the matching sales type.
    std::vector<core::numeracion::RanuraDocumento> ranuras_documento()
    {
        return {{21, &id_factura},    {22, &id_remision}, {23, &id_orden},   {24, &id_devolucion},
                {25, &id_cotizacion}, {31, &id_factura},  {32, &id_remision}, {33, &id_devolucion},
                {34, &id_orden},      {35, &id_cotizacion}};
    }
};
