#pragma once
// The two searches every purchase document picks from: the supplier search
// hands back a NIT, the article search a code. Both open modally through
// the window opener and return nothing when the clerk closes them without
// choosing.

#include <QString>

#include <optional>

struct Contexto;
class QWidget;

namespace documento {

std::optional<QString> elija_proveedor(Contexto& contexto, const QWidget* desde);

// `actual`, the line's article, is where the search starts.
std::optional<QString> elija_articulo(Contexto& contexto, const QString& actual, const QWidget* desde);

} // namespace documento
