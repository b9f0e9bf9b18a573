#include "platform/widgets/editors/FieldLink.h"

#include "platform/dataset/RecordSet.h"

#include <QApplication>
#include <QDebug>
#include <QPalette>
#include <QWidget>

namespace editors {

FieldLink::FieldLink(QObject* parent) : QObject(parent) {}

void FieldLink::bind(dataset::RecordSet* set, const QString& fieldName)
{
    if (set_)
        disconnect(set_, nullptr, this, nullptr);
    set_ = set;
    fieldName_ = fieldName;
    if (set) {
        connect(set, &dataset::RecordSet::layoutReset, this, &FieldLink::valueChanged);
        connect(set, &dataset::RecordSet::currentChanged, this, &FieldLink::valueChanged);
        connect(set, &dataset::RecordSet::rowChanged, this, [this](int row) {
            if (set_ && row == set_->recNo())
                emit valueChanged();
        });
        // Entering edit on our own behalf leaves the values as they are:
        // showing them again would throw away the keystroke that asked for it.
        connect(set, &dataset::RecordSet::stateChanged, this, [this] {
            if (!startingEdit_)
                emit valueChanged();
        });
        connect(set, &dataset::RecordSet::fieldChanged, this, &FieldLink::onFieldChanged);
        connect(set, &dataset::RecordSet::aboutToPost, this, &FieldLink::commitRequested);
    }
    emit valueChanged();
}

void FieldLink::onFieldChanged(int row, int fieldIndex)
{
    if (!set_ || row != set_->recNo())
        return;
    const dataset::Field* f = field();
    if (f && f->index() == fieldIndex)
        emit valueChanged();
    else
        emit rowFieldChanged();
}

dataset::Field* FieldLink::field() const
{
    if (!set_ || fieldName_.isEmpty() || !set_->isActive())
        return nullptr;
    return set_->findField(fieldName_);
}

bool FieldLink::hasRow() const
{
    if (!set_ || !set_->isActive())
        return false;
    return set_->state() == dataset::State::Insert || set_->recNo() >= 0;
}

bool FieldLink::canModify() const
{
    const dataset::Field* f = field();
    return f && !f->isReadOnly();
}

bool FieldLink::startEdit()
{
    if (!field())
        return false;
    const dataset::State state = set_->state();
    if (state == dataset::State::Edit || state == dataset::State::Insert)
        return true;
    startingEdit_ = true;
    try {
        if (set_->isEmpty())
            set_->append();
        else
            set_->edit();
    } catch (const dataset::Abort&) {
    } catch (const dataset::DataError& e) {
        report(e);
    }
    startingEdit_ = false;
    const dataset::State now = set_ ? set_->state() : dataset::State::Inactive;
    return now == dataset::State::Edit || now == dataset::State::Insert;
}

bool FieldLink::write(const std::function<void(dataset::Field&)>& assign)
{
    if (!startEdit())
        return false;
    dataset::Field* f = field();
    if (!f)
        return false;
    try {
        assign(*f);
        return true;
    } catch (const dataset::Abort&) {
    } catch (const dataset::DataError& e) {
        report(e);
    }
    return false;
}

void FieldLink::report(const dataset::DataError& error) const
{
    if (reporter_) {
        reporter_(error);
        return;
    }
    qWarning().noquote() << "editors: unreported data error:" << error.message();
}

namespace {

template <typename F>
void forEachEditor(QWidget* root, F&& f)
{
    if (!root)
        return;
    if (auto* e = dynamic_cast<FieldEditor*>(root))
        f(*e);
    for (QWidget* w : root->findChildren<QWidget*>())
        if (auto* e = dynamic_cast<FieldEditor*>(w))
            f(*e);
}

FieldEditor* editorOf(QWidget* w)
{
    // A compound editor's focus sits on one of its children.
    for (; w; w = w->parentWidget()) {
        if (auto* e = dynamic_cast<FieldEditor*>(w))
            return e;
        if (w->isWindow())
            break;
    }
    return nullptr;
}

QWidget* focusScope(QWidget* w)
{
    while (w->parentWidget() && !w->isWindow() && w->windowType() != Qt::SubWindow)
        w = w->parentWidget();
    return w;
}

} // namespace

bool commitFocusedEditor()
{
    FieldEditor* e = editorOf(QApplication::focusWidget());
    return !e || e->commit();
}

bool commitPendingEdits(QWidget* root)
{
    bool ok = true;
    forEachEditor(root, [&](FieldEditor& e) { ok = e.commit() && ok; });
    return ok;
}

void setEnterMovesFocus(QWidget* root, bool on)
{
    forEachEditor(root, [&](FieldEditor& e) { e.fieldLink().setEnterMovesFocus(on); });
}

void setErrorReporter(QWidget* root, const ErrorReporter& reporter)
{
    forEachEditor(root, [&](FieldEditor& e) { e.fieldLink().setErrorReporter(reporter); });
}

void setSeparators(QWidget* root, const NumberSeparators& separators)
{
    forEachEditor(root, [&](FieldEditor& e) {
        e.fieldLink().setSeparators(separators);
        emit e.fieldLink().valueChanged();
    });
}

void focusNext(QWidget* editor)
{
    QWidget* scope = focusScope(editor);
    for (QWidget* w = editor->nextInFocusChain(); w && w != editor; w = w->nextInFocusChain()) {
        if (editor->isAncestorOf(w) || !scope->isAncestorOf(w))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || w->focusProxy())
            continue;
        if (!w->isEnabled() || !w->isVisibleTo(scope))
            continue;
        w->setFocus(Qt::TabFocusReason);
        return;
    }
}

void applyReadOnlyLook(QWidget* editor, bool readOnly)
{
    // Only the base role is set, so the widget keeps following the skin's
    // palette in everything else.
    if (!readOnly) {
        editor->setPalette(QPalette());
        return;
    }
    const QPalette inherited = editor->parentWidget() ? editor->parentWidget()->palette() : QApplication::palette();
    QPalette p;
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, inherited.color(group, QPalette::Window));
    editor->setPalette(p);
}

} // namespace editors
