#include "platform/widgets/editors/FieldLink.h"

#include "platform/dataset/RecordSet.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QLabel>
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
        // Opening the set may have made the field.
        connect(set, &dataset::RecordSet::layoutReset, this, &FieldLink::applyCaption);
    }
    applyCaption();
    emit valueChanged();
}

void FieldLink::setEditor(QWidget* editor, std::function<QString()> ownCaption)
{
    if (editor_)
        editor_->removeEventFilter(this);
    editor_ = editor;
    ownCaption_ = std::move(ownCaption);
    if (editor)
        editor->installEventFilter(this);
}

void FieldLink::setCaption(const QString& caption)
{
    caption_ = captionFromLabel(caption);
    applyCaption();
}

QString FieldLink::caption() const
{
    if (!caption_.isEmpty())
        return caption_;
    if (!editor_)
        return QString();
    // The label is usually a sibling; it can sit anywhere in the window.
    for (const QLabel* label : editor_->window()->findChildren<QLabel*>()) {
        const QWidget* buddy = label->buddy();
        if (buddy && (buddy == editor_ || editor_->isAncestorOf(buddy))) {
            const QString text = captionFromLabel(label->text());
            if (!text.isEmpty())
                return text;
        }
    }
    return ownCaption_ ? captionFromLabel(ownCaption_()) : QString();
}

void FieldLink::applyCaption()
{
    dataset::Field* f = field();
    if (!f)
        return;
    const QString text = caption();
    if (!text.isEmpty() && text != f->displayLabel())
        f->setDisplayLabel(text);
}

bool FieldLink::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == editor_ && event->type() == QEvent::Show)
        applyCaption();
    return QObject::eventFilter(watched, event);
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
    applyCaption(); // a label may have been tied to the editor after it was shown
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

QString captionFromLabel(const QString& labelText)
{
    QString text;
    text.reserve(labelText.size());
    for (qsizetype i = 0; i < labelText.size(); ++i) {
        if (labelText[i] == u'&') {
            if (i + 1 < labelText.size() && labelText[i + 1] == u'&')
                text += labelText[++i];
            continue;
        }
        text += labelText[i];
    }
    text = text.trimmed();
    if (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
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
