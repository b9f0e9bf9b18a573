#pragma once
// A read-only display: a field's display text, an aggregate of a record set,
// or a value the window computes ("Neto a pagar:"), in a display format.
// Numbers are right-aligned. Framed, it looks like a read-only box.

#include "platform/amount/Amount.h"
#include "platform/widgets/editors/FieldLink.h"

#include <QLabel>
#include <QPointer>

#include <functional>
#include <optional>

namespace editors {

class FieldLabel : public QLabel, public FieldEditor {
    Q_OBJECT

public:
    using Computation = std::function<std::optional<Amount>()>;

    explicit FieldLabel(QWidget* parent = nullptr);

    void setField(dataset::RecordSet* set, const QString& fieldName);
    FieldLink& fieldLink() override { return link_; }
    // The named aggregate of `set`, in its own display format.
    void setAggregate(dataset::RecordSet* set, const QString& name);
    // A value computed again whenever `set` changes (rows, aggregates, cursor);
    // an empty result shows nothing.
    void setComputed(dataset::RecordSet* set, Computation compute, const QString& format);
    void setAmount(const std::optional<Amount>& value, const QString& format);
    void setFramed(bool on);
    void refresh();

private:
    void follow(dataset::RecordSet* set);

    FieldLink link_;
    QPointer<dataset::RecordSet> source_;
    QString aggregateName_;
    Computation compute_;
    QString format_;
};

} // namespace editors
