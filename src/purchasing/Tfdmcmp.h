#pragma once
// The purchasing data module: the print hand-over slots, the stock window's
// taxes flag and the suggested list the stock window fills for the order
// entry window.

#include "platform/amount/Amount.h"
#include "platform/dataset/RecordSet.h"
#include "platform/handover/Slot.h"

#include <QObject>

class Tfdmcmp : public QObject {
    Q_OBJECT
public:
    explicit Tfdmcmp(QObject* parent = nullptr);

    handover::Slot<int> factura_a_imprimir;
    handover::Slot<int> remision_a_imprimir;
    handover::Slot<int> orden_a_imprimir;
    handover::Slot<int> devolucion_a_imprimir;
    handover::Slot<int> cotizacion_a_imprimir;
    handover::Slot<bool> imptos_existencias;

    // Articulo text 15, Bodega text 2, Sugerido decimal, Unidad text 8.
    dataset::RecordSet* Csugerido = nullptr;
    bool sugerido_pendiente = false;
    Amount precio_sugerido;

    // Created empty at the end of a successful sign-in.
    void cree_sugerido();
};
