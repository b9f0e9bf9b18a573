#pragma once
// After an article's data is stored here, the same change in the group's
// other companies when the company replicates article changes. A company
// the change could not reach is owed it (the service's pending rows); a
// refusal there is reported and does not undo what was stored here. While
// a company is being updated the window shows which one in its panel.

#include "masters/replication/Replicacion.h"

#include <QString>

namespace core { class Ventana; }

void replique_articulo(core::Ventana& ventana, replicacion::Tipo tipo, const QString& articulo,
                       const replicacion::Sentencias& sentencias);
