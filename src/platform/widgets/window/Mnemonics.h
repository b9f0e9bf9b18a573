#pragma once
// Alt+<letter> of a window's own controls: the buttons and the labels that
// name a field ("&Numeración", "&Fecha:"), as Qt would act on them, looked up
// by the window itself so that its letters win over the main window's.

#include <QKeyCombination>
#include <QList>

class QWidget;

namespace widgets {

// The shown, enabled controls of `window` (not of its pop-ups) whose
// mnemonic is `key`, in focus order; empty when `key` is no Alt letter.
QList<QWidget*> mnemonicTargets(const QWidget& window, QKeyCombination key);

// A single control acts (a button clicks, a label focuses its field); among
// several the focus moves to the next after the current one, as Qt does.
void activateMnemonic(const QList<QWidget*>& targets);

} // namespace widgets
