#pragma once
// A notice centred over a window while a long step runs in it (a change
// copied to the group's companies): a text shows it, an empty text hides it.

class QLabel;
class QString;
class QWidget;

namespace core {

// The window's notice of that name, made hidden the first time it is asked for.
QLabel* panel_aviso(QWidget& ventana, const QString& nombre);
void muestre_aviso(QWidget& ventana, QLabel& panel, const QString& texto);

} // namespace core
