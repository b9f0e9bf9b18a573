#include "platform/widgets/window/Mnemonics.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>

namespace widgets {

namespace {

bool usable(const QWidget* widget, const QWidget& window)
{
    return widget && widget->isVisible() && widget->isEnabled() && widget->window() == window.window()
        && (widget == &window || window.isAncestorOf(widget));
}

QString mnemonicText(const QWidget* widget)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return label->buddy() ? label->text() : QString();
    return {};
}

} // namespace

QList<QWidget*> mnemonicTargets(const QWidget& window, QKeyCombination key)
{
    if (key.keyboardModifiers() != Qt::AltModifier || key.key() >= Qt::Key_Escape)
        return {};
    const QKeySequence wanted(key);
    QList<QWidget*> targets;
    // The focus chain gives the order the clerk sees and holds every child.
    QWidget* widget = window.nextInFocusChain();
    for (int guard = 0; widget && widget != &window && guard < 10000; widget = widget->nextInFocusChain(), ++guard) {
        if (!usable(widget, window))
            continue;
        const QString text = mnemonicText(widget);
        if (text.isEmpty() || QKeySequence::mnemonic(text) != wanted)
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(widget); label && !usable(label->buddy(), window))
            continue;
        targets << widget;
    }
    return targets;
}

void activateMnemonic(const QList<QWidget*>& targets)
{
    if (targets.isEmpty())
        return;
    auto focusOf = [](QWidget* target) {
        const auto* label = qobject_cast<QLabel*>(target);
        return label ? label->buddy() : target;
    };
    if (targets.size() == 1) {
        if (auto* button = qobject_cast<QAbstractButton*>(targets.front()))
            button->click();
        else
            focusOf(targets.front())->setFocus(Qt::ShortcutFocusReason);
        return;
    }
    const QWidget* focus = QApplication::focusWidget();
    qsizetype next = 0;
    for (qsizetype i = 0; i < targets.size(); ++i) {
        if (focusOf(targets[i]) == focus)
            next = (i + 1) % targets.size();
    }
    focusOf(targets[next])->setFocus(Qt::ShortcutFocusReason);
}

} // namespace widgets
