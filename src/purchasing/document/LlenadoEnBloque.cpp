#include "purchasing/document/LlenadoEnBloque.h"

#include "platform/dataset/RecordSet.h"

#include <QWidget>

namespace documento {

LlenadoEnBloque::LlenadoEnBloque(QWidget* ventana, std::initializer_list<dataset::RecordSet*> registros)
    : ventana_(ventana)
{
    pintaba_ = ventana && ventana->updatesEnabled();
    if (pintaba_)
        ventana->setUpdatesEnabled(false);
    // The record sets' signals only feed what shows them; the rules hang
    // on the fields' and sets' own events, which keep running.
    for (dataset::RecordSet* r : registros)
        if (r)
            seguidos_.push_back({r, r->blockSignals(true)});
}

LlenadoEnBloque::~LlenadoEnBloque()
{
    for (const Seguido& s : seguidos_)
        if (s.registros)
            s.registros->blockSignals(s.callaba);
    // What each view would have followed step by step, told once: rows,
    // current row, state and sums.
    for (const Seguido& s : seguidos_) {
        dataset::RecordSet* r = s.registros;
        if (!r || s.callaba)
            continue;
        emit r->layoutReset();
        emit r->currentChanged(r->recNo());
        emit r->stateChanged(r->state());
        emit r->aggregatesChanged();
    }
    if (pintaba_ && ventana_)
        ventana_->setUpdatesEnabled(true);
}

} // namespace documento
