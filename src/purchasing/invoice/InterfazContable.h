#pragma once
// The accounting interface a purchase document is posted with: those of its
// type and prefix, chosen by the clerk when there are several.

#include <QString>

struct Contexto;

namespace interfaz {

// The interface's identifier, or 0 after telling the clerk why there is
// none (none defined, the choice cancelled, an interface numbered 0). With
// `elija` false only the existence is checked, and 0 is returned.
int abre_interfaz(Contexto& contexto, const QString& titulo, int tipo, const QString& prefijo, bool elija);

} // namespace interfaz
