#pragma once
// The accounting data module: the voucher and the pickers' choices.

#include "platform/handover/Slot.h"

#include <QObject>
#include <QString>

class Tfdmcnt : public QObject {
    Q_OBJECT
public:
    explicit Tfdmcnt(QObject* parent = nullptr) : QObject(parent) {}

    handover::Slot<int> comprobante_actual;
    handover::Slot<QString> cuenta_buscada;
    handover::Slot<QString> cuenta_seleccionada;
    handover::Slot<QString> centro_seleccionado;
    handover::Slot<QString> subcentro_seleccionado;
    handover::Slot<QString> activo_seleccionado;
    handover::Slot<QString> concepto_seleccionado;
};
