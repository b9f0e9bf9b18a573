#pragma once
// The preview's tool-bar pictures that Qt's style does not draw: a printer
// and the two zoom lenses.

#include <QIcon>

namespace report {

enum class ToolIcon { Printer, ZoomIn, ZoomOut };

QIcon toolIcon(ToolIcon kind, const QColor& ink);

} // namespace report
