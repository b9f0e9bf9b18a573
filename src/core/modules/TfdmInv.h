#pragma once
// The inventory data module: identifiers of the inventory documents a
// movement window hands to their consultation windows.

#include "platform/handover/Slot.h"

#include <QObject>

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
};
