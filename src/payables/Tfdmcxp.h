#pragma once
// The accounts payable data module: the payables picker's choice and the
// found-document slots of the supplier documents.

#include "core/numbering/RanuraDocumento.h"
#include "platform/handover/Slot.h"

#include <QObject>
#include <QString>

#include <vector>

class Tfdmcxp : public QObject {
    Q_OBJECT
public:
    explicit Tfdmcxp(QObject* parent = nullptr) : QObject(parent) {}

    handover::Slot<int> seleccion_cxpagar;
    handover::Slot<int> id_nota_debito_proveedor;  // 51
    handover::Slot<int> id_nota_credito_proveedor; // 52
    handover::Slot<int> id_aplicacion_proveedor;   // 53
    handover::Slot<int> id_anticipo_proveedor;     // 55

    // Supplier payments (54) are disbursements: the cash module keeps theirs.
    std::vector<core::numeracion::RanuraDocumento> ranuras_documento()
    {
        return {{51, &id_nota_debito_proveedor}, {52, &id_nota_credito_proveedor},
                {53, &id_aplicacion_proveedor}, {55, &id_anticipo_proveedor}};
    }
};
