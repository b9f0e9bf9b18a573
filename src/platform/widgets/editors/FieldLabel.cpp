#include "platform/widgets/editors/FieldLabel.h"

#include "platform/dataset/Aggregate.h"
#include "platform/dataset/RecordSet.h"

namespace editors {

FieldLabel::FieldLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    connect(&link_, &FieldLink::valueChanged, this, &FieldLabel::refresh);
    connect(&link_, &FieldLink::rowFieldChanged, this, &FieldLabel::refresh);
}

void FieldLabel::follow(dataset::RecordSet* set)
{
    if (source_)
        disconnect(source_, nullptr, this, nullptr);
    source_ = set;
    if (!set)
        return;
    for (auto signal : {&dataset::RecordSet::aggregatesChanged, &dataset::RecordSet::layoutReset})
        connect(set, signal, this, &FieldLabel::refresh);
    connect(set, &dataset::RecordSet::currentChanged, this, &FieldLabel::refresh);
    connect(set, &dataset::RecordSet::fieldChanged, this, &FieldLabel::refresh);
    connect(set, &dataset::RecordSet::rowChanged, this, &FieldLabel::refresh);
}

void FieldLabel::setField(dataset::RecordSet* set, const QString& fieldName)
{
    follow(nullptr);
    compute_ = nullptr;
    aggregateName_.clear();
    link_.bind(set, fieldName);
}

void FieldLabel::setAggregate(dataset::RecordSet* set, const QString& name)
{
    link_.unbind();
    compute_ = nullptr;
    aggregateName_ = name;
    follow(set);
    refresh();
}

void FieldLabel::setComputed(dataset::RecordSet* set, Computation compute, const QString& format)
{
    link_.unbind();
    aggregateName_.clear();
    compute_ = std::move(compute);
    format_ = format;
    follow(set);
    refresh();
}

void FieldLabel::setAmount(const std::optional<Amount>& value, const QString& format)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setText(value ? formatAmount(*value, format, link_.separators()) : QString());
}

void FieldLabel::setFramed(bool on)
{
    setFrameStyle(on ? QFrame::StyledPanel | QFrame::Sunken : QFrame::NoFrame);
    setAutoFillBackground(on);
    if (on)
        setMargin(2);
}

void FieldLabel::refresh()
{
    if (compute_) {
        setAmount(compute_(), format_);
        return;
    }
    if (!aggregateName_.isEmpty()) {
        const dataset::Aggregate* a = source_ ? source_->aggregate(aggregateName_) : nullptr;
        setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        setText(a ? a->displayText(link_.separators()) : QString());
        return;
    }
    if (!link_.isBound())
        return;
    const dataset::Field* f = link_.field();
    setAlignment(((f && f->isNumeric()) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    setText(f && link_.hasRow() ? f->displayText(link_.separators()) : QString());
}

} // namespace editors
