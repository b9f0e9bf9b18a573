#pragma once
// The data names the purchase documents print, offered in the "Dato"
// column of a format (a name the document does not know prints nothing,
// so other names may still be typed).

#include <QStringList>

namespace formatos {

const QStringList& nombres_datos();

} // namespace formatos
