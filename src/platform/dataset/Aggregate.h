#pragma once
// A footer kept by a record set: the sum of a field, or of the product of two
// fields, over its rows. Kept current on every post and delete (each row's
// contribution is added or taken away, so a post costs the same whatever the
// number of rows). Empty (null) when no row contributes; clear() shows it
// empty until the next change of the rows.

#include "platform/amount/Amount.h"

#include <QString>

#include <optional>
#include <vector>

struct NumberSeparators;
namespace db { class Value; }

namespace dataset {

class RecordSet;

class Aggregate {
public:
    Aggregate(RecordSet& owner, QString name, QString expression, QString displayFormat);

    const QString& name() const { return name_; }
    const QString& expression() const { return expression_; }
    const QString& displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString& format) { displayFormat_ = format; }

    bool isNull() const { return cleared_ || contributors_ == 0; }
    std::optional<Amount> value() const;
    Amount valueOrZero() const { return value().value_or(Amount()); }
    QString displayText(const NumberSeparators& separators) const;
    // The fields the expression reads (one, or the two factors).
    const std::vector<int>& fields() const { return fields_; }

private:
    friend class RecordSet;
    void resolve();
    std::optional<__int128> contributionOf(const std::vector<db::Value>& values) const;
    void reset();
    void add(const std::vector<db::Value>& values);
    void take(const std::vector<db::Value>& values);

    RecordSet& owner_;
    QString name_;
    QString expression_;
    QString displayFormat_;
    std::vector<QString> fieldNames_;
    std::vector<int> fields_;
    // Exact, in hundred-millionths: a product of two amounts is summed
    // unrounded, and only the sum is rounded to an amount.
    __int128 sum_ = 0;
    int contributors_ = 0;
    bool cleared_ = false;
};

} // namespace dataset
