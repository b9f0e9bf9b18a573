#pragma once
// The inventory data module: identifiers of the inventory documents a
// movement window hands to their consultation windows.

#include "core/numbering/RanuraDocumento.h"
#include "platform/handover/Slot.h"

#include <QObject>

#include <vector>

class TfdmInv : public QObject {
    Q_OBJECT
public:
    explicit TfdmInv(QObject* parent = nullptr) : QObject(parent) {}

    handover::Slot<int> id_entrada;     // 11
    handover::Slot<int> id_salida;      // 12
    handover::Slot<int> id_traslado;    // 13
    handover::Slot<int> id_ajuste;      // 14
    handover::Slot<int> id_ensamble;    // 15
    handover::Slot<int> id_desensamble; // 16
    handover::Slot<int> id_reserva;     // 17
    handover::Slot<int> id_orden_inventario; // 18

    std::vector<core::numeracion::RanuraDocumento> ranuras_documento()
    {
        return {{11, &id_entrada},  {12, &id_salida},      {13, &id_traslado}, {14, &id_ajuste},
                {15, &id_ensamble}, {16, &id_desensamble}, {17, &id_reserva},  {18, &id_orden_inventario}};
    }
};
