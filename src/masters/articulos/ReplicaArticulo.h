#pragma once
// After an article's data is stored here, the same change in the group's
// other companies when the company replicates article changes. A company
// the change could not reach is owed it (the service's pending rows); a
// refusal there is reported and does not undo what was stored here.

#include "masters/replication/Replicacion.h"

#include <QString>

struct Contexto;

void replique_articulo(Contexto& contexto, const QString& titulo, replicacion::Tipo tipo, const QString& articulo,
                       const replicacion::Sentencias& sentencias);
