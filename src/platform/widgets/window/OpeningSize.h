#pragma once
// The size a window opens at: the size it was given, raised to what its
// contents need, so that a larger font, another style or a field added later
// never opens it with a field or a button cut off.

#include <QSize>

class QWidget;

namespace widgets {

// `window` is the window itself for a dialog, or its MDI frame (whose hint
// adds the title bar and borders to the contents').
QSize openingSize(const QWidget& window, QSize given);

} // namespace widgets
