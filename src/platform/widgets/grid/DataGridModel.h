#pragma once
// The rows of a record set's view as a table model, with columns defined at
// run time. The record set stays the one source of truth: the model holds no
// values, it follows the set's signals and writes edits through its fields,
// so the windows' field change handlers run as if the clerk typed in an
// editor bound to the field.

#include "platform/amount/AmountFormat.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/GridColumn.h"

#include <QAbstractTableModel>

#include <functional>
#include <optional>
#include <vector>

namespace grid {

class DataGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // setData(index, code, StoredValueRole) writes a stored code or key as it
    // stands (value maps, look-ups); EditRole is what a clerk typed.
    static constexpr int StoredValueRole = Qt::UserRole + 1;

    DataGridModel(dataset::RecordSet& records, NumberSeparators separators, QObject* parent = nullptr);

    dataset::RecordSet& recordSet() const { return records_; }
    // The record set was destroyed first (a window's member set dies before
    // its child widgets): the model shows nothing and writes nothing.
    bool isDetached() const { return detached_; }
    const NumberSeparators& separators() const { return separators_; }
    void setSeparators(const NumberSeparators& separators);

    // --- columns ------------------------------------------------------------
    int addColumn(GridColumn column);
    void setColumns(std::vector<GridColumn> columns);
    const std::vector<GridColumn>& columns() const { return columns_; }
    const GridColumn& column(int index) const { return columns_.at(static_cast<size_t>(index)); }
    int columnOf(QStringView field) const; // -1 when no column shows it
    void setColumnTitle(int column, const QString& title);
    void setColumnWidth(int column, int width);
    void setColumnFormat(int column, const QString& displayFormat);
    void setColumnVisible(int column, bool visible);
    void setColumnReadOnly(int column, bool readOnly);
    void setColumnFooter(int column, FooterKind kind, const QString& aggregate = {}, const QString& format = {});
    // The field's display label when the column has no title.
    QString columnTitle(int column) const;
    Qt::Alignment columnAlignment(int column) const;
    dataset::Field* columnField(int column) const;
    // The field an edit of the column writes: the key of a look-up field.
    dataset::Field* targetField(int column) const;
    // Stored code -> text shown, for value-mapping and look-up columns
    // (empty for the others).
    std::vector<std::pair<QString, QString>> choices(int column) const;
    bool hasChoices(int column) const;

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return readOnly_; }
    // Whether the last write through setData reached the field.
    bool lastWriteSucceeded() const { return lastWriteOk_; }
    bool isEditable(int column) const;

    // --- values -------------------------------------------------------------
    // What the cell shows: the column's format over the row's value, the text
    // of a mapped code, the name of a looked-up key.
    QString cellText(int row, int column) const;
    QString textFor(int column, const db::Value& value) const;
    // The number a spreadsheet should hold, for numeric cells.
    std::optional<double> cellNumber(int row, int column) const;
    // The footer's text; empty when it has none or the sum is empty.
    QString footerText(int column) const;
    void setFootersCleared(bool cleared);

    void setRowStyle(std::function<RowStyle(const dataset::RowRef&)> style) { rowStyle_ = std::move(style); }
    // Sort marks shown in the titles: the column's direction, if any.
    void setSortMarks(const std::vector<dataset::SortKey>& keys);
    std::optional<bool> sortMark(int column) const; // true: descending

    // The row of the set's view showing `record`, or -1.
    int rowOf(const dataset::Record* record) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

signals:
    // A value the record set refused; the window shows it with its messages.
    void dataError(const dataset::DataError& error);
    void columnsChanged();  // added, shown, hidden, resized, made read-only
    void footersChanged();
    // A cell was written by the clerk through the grid.
    void cellEdited(int row, int column);

private:
    void onLayoutReset();
    void onRowInserted(int row);
    void onRowRemoved(int row);
    void onRowChanged(int row);
    void emitRowChanged(int row);
    bool writeCell(int row, int column, const std::function<void(dataset::Field&)>& write);
    QString valueText(const GridColumn& column, const dataset::Field& field, const db::Value& value) const;
    QString formatOf(const GridColumn& column, const dataset::Field& field) const;
    std::optional<Amount> columnSum(int column) const;

    dataset::RecordSet& records_;
    NumberSeparators separators_;
    std::vector<GridColumn> columns_;
    // Rows as last announced to the views: the set's signals come after the
    // change, and the views must be told about it from the state they know.
    int rowCount_ = 0;
    bool readOnly_ = false;
    bool footersCleared_ = false;
    bool lastWriteOk_ = false;
    bool detached_ = false;
    std::function<RowStyle(const dataset::RowRef&)> rowStyle_;
    std::vector<dataset::SortKey> sortMarks_;
};

} // namespace grid
