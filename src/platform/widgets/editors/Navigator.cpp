#include "platform/widgets/editors/Navigator.h"

#include "platform/dataset/RecordSet.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QToolButton>

#include <bit>

namespace editors {

namespace {

struct ButtonText {
    Navigator::Button which;
    const char16_t* glyph;
    const char16_t* hint;
};

constexpr std::array<ButtonText, 8> buttonTexts{{
    {Navigator::First, u"|\u25C0", u"Primero"},
    {Navigator::Prior, u"\u25C0", u"Anterior"},
    {Navigator::Next, u"\u25B6", u"Siguiente"},
    {Navigator::Last, u"\u25B6|", u"Último"},
    {Navigator::Insert, u"+", u"Insertar"},
    {Navigator::Delete, u"\u2212", u"Eliminar"},
    {Navigator::Post, u"\u2714", u"Grabar"},
    {Navigator::Cancel, u"\u2716", u"Cancelar"},
}};

int slotOf(Navigator::Button which) { return std::countr_zero(static_cast<unsigned>(which)); }

} // namespace

Navigator::Navigator(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (const ButtonText& t : buttonTexts) {
        auto* b = new QToolButton(this);
        b->setText(QString::fromUtf16(t.glyph));
        b->setToolTip(QString::fromUtf16(t.hint));
        b->setAccessibleName(QString::fromUtf16(t.hint));
        // A click must not take the focus from the editor whose input it posts.
        b->setFocusPolicy(Qt::TabFocus);
        b->setAutoRaise(false);
        connect(b, &QToolButton::clicked, this, [this, which = t.which] { trigger(which); });
        layout->addWidget(b);
        buttons_[static_cast<size_t>(slotOf(t.which))] = b;
    }
    layout->addStretch();
    updateButtons();
}

QToolButton* Navigator::button(Button which) const { return buttons_[static_cast<size_t>(slotOf(which))]; }

void Navigator::setRecordSet(dataset::RecordSet* set)
{
    if (set_)
        disconnect(set_, nullptr, this, nullptr);
    set_ = set;
    if (set) {
        connect(set, &dataset::RecordSet::layoutReset, this, &Navigator::updateButtons);
        connect(set, &dataset::RecordSet::currentChanged, this, &Navigator::updateButtons);
        connect(set, &dataset::RecordSet::stateChanged, this, &Navigator::updateButtons);
        connect(set, &dataset::RecordSet::rowInserted, this, &Navigator::updateButtons);
        connect(set, &dataset::RecordSet::rowRemoved, this, &Navigator::updateButtons);
        connect(set, &QObject::destroyed, this, &Navigator::updateButtons, Qt::QueuedConnection);
    }
    updateButtons();
}

void Navigator::setVisibleButtons(Buttons buttons)
{
    visible_ = buttons;
    for (const ButtonText& t : buttonTexts)
        button(t.which)->setVisible(buttons.testFlag(t.which));
}

void Navigator::updateButtons()
{
    const bool active = set_ && set_->isActive();
    const dataset::State state = active ? set_->state() : dataset::State::Inactive;
    const bool editing = state == dataset::State::Edit || state == dataset::State::Insert;
    const int rows = active ? set_->recordCount() : 0;
    const int row = active ? set_->recNo() : -1;
    // Position, not the bof/eof flags: a clerk on the first row cannot go back.
    const bool canGoBack = active && row > 0;
    const bool canGoOn = active && (row < rows - 1 || !set_->isFetchComplete());

    button(First)->setEnabled(canGoBack);
    button(Prior)->setEnabled(canGoBack);
    button(Next)->setEnabled(canGoOn);
    button(Last)->setEnabled(canGoOn);
    button(Insert)->setEnabled(active);
    button(Delete)->setEnabled(active && (rows > 0 || state == dataset::State::Insert));
    button(Post)->setEnabled(editing);
    button(Cancel)->setEnabled(editing);
}

void Navigator::trigger(Button which)
{
    if (!set_ || !set_->isActive())
        return;
    commitFocusedEditor();
    try {
        switch (which) {
        case First: set_->first(); break;
        case Prior: set_->prior(); break;
        case Next: set_->next(); break;
        case Last: set_->last(); break;
        case Insert: set_->insert(); break;
        case Delete:
            if (confirmDelete_ && !confirmDelete_())
                return;
            set_->remove();
            break;
        case Post: set_->post(); break;
        case Cancel: set_->cancel(); break;
        }
    } catch (const dataset::Abort&) {
    } catch (const dataset::DataError& e) {
        if (reporter_)
            reporter_(e);
        else
            qWarning().noquote() << "editors: unreported data error:" << e.message();
    }
    updateButtons();
    emit triggered(which);
}

} // namespace editors
