#pragma once
// The third parties data module: the supplier picker's choice and the
// supplier a window asks to modify. Its look-ups come with the suppliers.

#include "platform/handover/Slot.h"

#include <QObject>
#include <QString>

class Tfdmter : public QObject {
    Q_OBJECT
public:
    explicit Tfdmter(QObject* parent = nullptr) : QObject(parent) {}

    handover::Slot<QString> nit_seleccionado;
    handover::Slot<QString> nombre_seleccionado;
    handover::Slot<QString> nit_a_modificar;
};
