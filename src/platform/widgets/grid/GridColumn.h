#pragma once
// One column of a data grid: which field it shows and how. Everything here
// can change while the grid is showing; go through the model's setters so
// the view follows.

#include "platform/dataset/RecordSet.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>
#include <vector>

namespace grid {

// Key stored in the column's field, name shown, list read from another set.
struct GridLookup {
    dataset::RecordSet* source = nullptr;
    QString keyField;  // field of `source` holding the key
    QString listField; // field of `source` holding the name shown
    bool isSet() const { return source != nullptr; }
};

enum class FooterKind {
    None,
    Aggregate, // the named aggregate of the grid's record set
    Sum,       // the grid sums the column over the rows it shows
};

enum class FilterMatch { Contains, StartsWith };

struct GridColumn {
    GridColumn() = default;
    explicit GridColumn(QString fieldName, QString columnTitle = {}, int widthPixels = 0)
        : field(std::move(fieldName)), title(std::move(columnTitle)), width(widthPixels)
    {
    }

    QString field;
    QString title; // empty: the field's display label
    int width = 0; // pixels; 0: sized from the field
    QString displayFormat; // empty: the field's display format
    bool visible = true;
    bool readOnly = false;

    // "S"/"N" shown as a check box.
    bool checkBox = false;
    // Stored code -> text shown; the editor offers the texts.
    std::vector<std::pair<QString, QString>> valueMap;
    // Values offered by the cell editor (typing other values stays allowed).
    QStringList pickList;
    // Called with the record set on the row when the cell editor opens;
    // when set it replaces `pickList`.
    std::function<QStringList(dataset::RecordSet&)> pickListForRow;
    GridLookup lookup;

    FooterKind footer = FooterKind::None;
    QString footerAggregate; // name of the aggregate for FooterKind::Aggregate
    QString footerFormat;    // empty: the aggregate's format, then the column's

    FilterMatch filterMatch = FilterMatch::Contains;
    // Typing in this column searches instead of editing, also on an editable grid.
    bool incrementalSearch = false;
    // Zero: amounts and quantities right, everything else left.
    Qt::Alignment alignment = {};
};

// Colours a window gives to a row from its data. Invalid colours leave the
// grid's own.
struct RowStyle {
    QColor background;
    QColor foreground;
    bool bold = false;
};

} // namespace grid
