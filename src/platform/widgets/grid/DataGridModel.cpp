#include "platform/widgets/grid/DataGridModel.h"

#include "platform/dataset/Aggregate.h"

#include <QFont>

namespace grid {

namespace {

bool isNumericType(dataset::FieldType type)
{
    return type == dataset::FieldType::Integer || type == dataset::FieldType::Amount
        || type == dataset::FieldType::Float;
}

std::optional<Amount> amountOf(const db::Value& value)
{
    if (value.isNull())
        return std::nullopt;
    try {
        if (value.kind() == db::Value::Kind::Double)
            return Amount::fromLongDouble(value.toDouble());
        return value.toAmount();
    } catch (...) {
        return std::nullopt;
    }
}

QString plainText(const db::Value& value)
{
    try {
        return value.toText();
    } catch (...) {
        return {};
    }
}

// A field without a caption of its own is named in messages by its column's title.
void labelFieldsByTitles(const dataset::RecordSet& records, const std::vector<GridColumn>& columns)
{
    for (const GridColumn& c : columns) {
        if (c.title.trimmed().isEmpty())
            continue;
        dataset::Field* f = records.findField(c.field);
        dataset::Field* key = f && f->kind() == dataset::FieldKind::Lookup ? records.findField(f->def().lookup.keyField) : nullptr;
        for (dataset::Field* target : {f, key})
            if (target && target->def().displayLabel.isEmpty())
                target->setDisplayLabel(c.title.trimmed());
    }
}

} // namespace

DataGridModel::DataGridModel(dataset::RecordSet& records, NumberSeparators separators, QObject* parent)
    : QAbstractTableModel(parent)
    , records_(records)
    , separators_(separators)
    , rowCount_(records.isActive() ? records.recordCount() : 0)
{
    connect(&records_, &dataset::RecordSet::layoutReset, this, &DataGridModel::onLayoutReset);
    connect(&records_, &dataset::RecordSet::rowInserted, this, &DataGridModel::onRowInserted);
    connect(&records_, &dataset::RecordSet::rowRemoved, this, &DataGridModel::onRowRemoved);
    connect(&records_, &dataset::RecordSet::rowChanged, this, &DataGridModel::onRowChanged);
    connect(&records_, &dataset::RecordSet::fieldChanged, this, [this](int row, int) { onRowChanged(row); });
    connect(&records_, &dataset::RecordSet::aggregatesChanged, this, [this] {
        footersCleared_ = false;
        emit footersChanged();
    });
    connect(&records_, &QObject::destroyed, this, [this] {
        beginResetModel();
        detached_ = true;
        rowCount_ = 0;
        endResetModel();
    });
}

void DataGridModel::setSeparators(const NumberSeparators& separators)
{
    separators_ = separators;
    if (rowCount_ > 0 && !columns_.empty())
        emit dataChanged(index(0, 0), index(rowCount_ - 1, columnCount() - 1));
    emit footersChanged();
}

// --- columns ------------------------------------------------------------------

int DataGridModel::addColumn(GridColumn column)
{
    const int at = columnCount();
    beginInsertColumns({}, at, at);
    columns_.push_back(std::move(column));
    endInsertColumns();
    labelFieldsByTitles(records_, columns_);
    emit columnsChanged();
    emit footersChanged();
    return at;
}

void DataGridModel::setColumns(std::vector<GridColumn> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    rowCount_ = records_.isActive() ? records_.recordCount() : 0;
    endResetModel();
    labelFieldsByTitles(records_, columns_);
    emit columnsChanged();
    emit footersChanged();
}

int DataGridModel::columnOf(QStringView field) const
{
    for (size_t c = 0; c < columns_.size(); ++c) {
        if (columns_[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return static_cast<int>(c);
    }
    return -1;
}

void DataGridModel::setColumnTitle(int column, const QString& title)
{
    columns_.at(static_cast<size_t>(column)).title = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void DataGridModel::setColumnWidth(int column, int width)
{
    columns_.at(static_cast<size_t>(column)).width = width;
    emit columnsChanged();
}

void DataGridModel::setColumnFormat(int column, const QString& displayFormat)
{
    columns_.at(static_cast<size_t>(column)).displayFormat = displayFormat;
    if (rowCount_ > 0)
        emit dataChanged(index(0, column), index(rowCount_ - 1, column));
    emit footersChanged();
}

void DataGridModel::setColumnVisible(int column, bool visible)
{
    columns_.at(static_cast<size_t>(column)).visible = visible;
    emit columnsChanged();
    emit footersChanged();
}

void DataGridModel::setColumnReadOnly(int column, bool readOnly)
{
    columns_.at(static_cast<size_t>(column)).readOnly = readOnly;
    emit columnsChanged();
}

void DataGridModel::setColumnFooter(int column, FooterKind kind, const QString& aggregate, const QString& format)
{
    GridColumn& c = columns_.at(static_cast<size_t>(column));
    c.footer = kind;
    c.footerAggregate = aggregate;
    c.footerFormat = format;
    emit footersChanged();
}

QString DataGridModel::columnTitle(int column) const
{
    const GridColumn& c = this->column(column);
    if (!c.title.isEmpty())
        return c.title;
    const dataset::Field* f = columnField(column);
    return f ? f->displayLabel() : c.field;
}

Qt::Alignment DataGridModel::columnAlignment(int column) const
{
    const GridColumn& c = this->column(column);
    if (c.alignment != Qt::Alignment{})
        return c.alignment;
    const dataset::Field* f = columnField(column);
    const bool numeric = f && isNumericType(f->type()) && c.valueMap.empty() && !c.lookup.isSet() && !c.checkBox;
    return numeric ? Qt::AlignRight : Qt::AlignLeft;
}

dataset::Field* DataGridModel::columnField(int column) const
{
    return records_.findField(this->column(column).field);
}

dataset::Field* DataGridModel::targetField(int column) const
{
    dataset::Field* f = columnField(column);
    if (f && f->kind() == dataset::FieldKind::Lookup)
        return records_.findField(f->def().lookup.keyField);
    return f;
}

std::vector<std::pair<QString, QString>> DataGridModel::choices(int column) const
{
    const GridColumn& c = this->column(column);
    if (!c.valueMap.empty())
        return c.valueMap;
    GridLookup lookup = c.lookup;
    if (!lookup.isSet()) {
        const dataset::Field* f = columnField(column);
        if (!f || f->kind() != dataset::FieldKind::Lookup || !f->def().lookup.source)
            return {};
        lookup = {f->def().lookup.source, f->def().lookup.sourceKeyField, f->def().lookup.resultField};
    }
    std::vector<std::pair<QString, QString>> list;
    dataset::RecordSet& source = *lookup.source;
    const int key = source.fieldIndex(lookup.keyField);
    const int name = source.fieldIndex(lookup.listField);
    if (!source.isActive() || key < 0 || name < 0)
        return {};
    for (int r = 0; r < source.recordCount(); ++r)
        list.emplace_back(plainText(source.valueAt(r, key)), plainText(source.valueAt(r, name)));
    return list;
}

bool DataGridModel::hasChoices(int column) const
{
    const GridColumn& c = this->column(column);
    if (!c.valueMap.empty() || c.lookup.isSet())
        return true;
    const dataset::Field* f = columnField(column);
    return f && f->kind() == dataset::FieldKind::Lookup && f->def().lookup.source;
}

void DataGridModel::setReadOnly(bool readOnly)
{
    readOnly_ = readOnly;
    emit columnsChanged();
}

bool DataGridModel::isEditable(int column) const
{
    if (readOnly_ || column < 0 || column >= columnCount())
        return false;
    const GridColumn& c = this->column(column);
    if (c.readOnly || !c.visible)
        return false;
    const dataset::Field* f = targetField(column);
    return f && !f->isReadOnly();
}

// --- values -------------------------------------------------------------------

QString DataGridModel::formatOf(const GridColumn& column, const dataset::Field& field) const
{
    return column.displayFormat.isEmpty() ? field.displayFormat() : column.displayFormat;
}

QString DataGridModel::valueText(const GridColumn& column, const dataset::Field& field, const db::Value& value) const
{
    if (value.isNull())
        return {};
    if (!column.valueMap.empty()) {
        const QString code = plainText(value);
        for (const auto& [stored, shown] : column.valueMap) {
            if (stored == code)
                return shown;
        }
        return code;
    }
    if (column.lookup.isSet()) {
        const auto name = column.lookup.source->isActive()
            ? column.lookup.source->lookup({column.lookup.keyField}, {value}, column.lookup.listField)
            : std::nullopt;
        return name ? plainText(*name) : QString();
    }
    using dataset::FieldType;
    switch (field.type()) {
    case FieldType::Integer:
    case FieldType::Amount:
    case FieldType::Float: {
        const auto amount = amountOf(value);
        if (!amount)
            return plainText(value);
        const QString format = formatOf(column, field);
        if (!format.isEmpty())
            return formatAmount(*amount, format, separators_);
        if (field.type() == FieldType::Integer && value.kind() == db::Value::Kind::Integer)
            return QString::number(value.toInt());
        return formatAmount(*amount, u"0.####", separators_);
    }
    case FieldType::Boolean: return value.toBool() ? QStringLiteral("S") : QStringLiteral("N");
    case FieldType::Date: return value.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case FieldType::Time: return value.toTime().toString(QStringLiteral("HH:mm:ss"));
    case FieldType::Timestamp: return value.toTimestamp().toString(QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    case FieldType::Blob: return {};
    default: return plainText(value);
    }
}

QString DataGridModel::textFor(int column, const db::Value& value) const
{
    const dataset::Field* f = columnField(column);
    return f ? valueText(this->column(column), *f, value) : QString();
}

QString DataGridModel::cellText(int row, int column) const
{
    const dataset::Field* f = columnField(column);
    if (!f || row < 0 || row >= records_.recordCount())
        return {};
    return valueText(this->column(column), *f, records_.valueAt(row, f->index()));
}

std::optional<double> DataGridModel::cellNumber(int row, int column) const
{
    const GridColumn& c = this->column(column);
    const dataset::Field* f = columnField(column);
    if (!f || !isNumericType(f->type()) || !c.valueMap.empty() || c.lookup.isSet() || c.checkBox)
        return std::nullopt;
    if (row < 0 || row >= records_.recordCount())
        return std::nullopt;
    const auto amount = amountOf(records_.valueAt(row, f->index()));
    if (!amount)
        return std::nullopt;
    return static_cast<double>(amount->toLongDouble());
}

std::optional<Amount> DataGridModel::columnSum(int column) const
{
    const dataset::Field* f = columnField(column);
    if (!f)
        return std::nullopt;
    std::optional<Amount> sum;
    for (int r = 0; r < records_.recordCount(); ++r) {
        if (const auto a = amountOf(records_.valueAt(r, f->index())))
            sum = sum.value_or(Amount()) + *a;
    }
    return sum;
}

QString DataGridModel::footerText(int column) const
{
    const GridColumn& c = this->column(column);
    if (detached_ || c.footer == FooterKind::None || footersCleared_ || !records_.isActive())
        return {};
    const dataset::Field* f = columnField(column);
    const QString columnFormat = f ? formatOf(c, *f) : c.displayFormat;
    if (c.footer == FooterKind::Aggregate) {
        const dataset::Aggregate* aggregate = records_.aggregate(c.footerAggregate);
        if (!aggregate || aggregate->isNull())
            return {};
        QString format = c.footerFormat;
        if (format.isEmpty())
            format = aggregate->displayFormat();
        if (format.isEmpty())
            format = columnFormat;
        return formatAmount(aggregate->valueOrZero(), format.isEmpty() ? QStringLiteral("0.####") : format, separators_);
    }
    const auto sum = columnSum(column);
    if (!sum)
        return {};
    const QString format = c.footerFormat.isEmpty() ? columnFormat : c.footerFormat;
    return formatAmount(*sum, format.isEmpty() ? QStringLiteral("0.####") : format, separators_);
}

void DataGridModel::setFootersCleared(bool cleared)
{
    footersCleared_ = cleared;
    emit footersChanged();
}

void DataGridModel::setSortMarks(const std::vector<dataset::SortKey>& keys)
{
    sortMarks_ = keys;
    if (!columns_.empty())
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

std::optional<bool> DataGridModel::sortMark(int column) const
{
    const QString& field = this->column(column).field;
    for (const auto& key : sortMarks_) {
        if (key.field.compare(field, Qt::CaseInsensitive) == 0)
            return key.descending;
    }
    return std::nullopt;
}

int DataGridModel::rowOf(const dataset::Record* record) const
{
    for (int r = 0; r < records_.recordCount(); ++r) {
        if (records_.recordAt(r) == record)
            return r;
    }
    return -1;
}

// --- model interface ----------------------------------------------------------

int DataGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rowCount_; }

int DataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const
{
    if (detached_ || !index.isValid() || index.row() >= records_.recordCount())
        return {};
    const int row = index.row();
    const int col = index.column();
    const GridColumn& c = column(col);
    switch (role) {
    case Qt::DisplayRole: {
        if (c.checkBox)
            return {};
        QString text = cellText(row, col);
        text.replace(u'\n', u' ');
        text.remove(u'\r');
        return text;
    }
    case Qt::EditRole: {
        const dataset::Field* f = columnField(col);
        if (!f)
            return {};
        const db::Value value = records_.valueAt(row, f->index());
        if (hasChoices(col) || c.checkBox) {
            const dataset::Field* target = targetField(col);
            return target ? plainText(records_.valueAt(row, target->index())) : QString();
        }
        if (isNumericType(f->type())) {
            // Typed back without grouping: what the clerk sees, minus the thousands marks.
            const auto amount = amountOf(value);
            if (!amount)
                return QString();
            QString format = formatOf(c, *f);
            format.remove(u',');
            return formatAmount(*amount, format.isEmpty() ? QStringLiteral("0.####") : format, separators_);
        }
        return cellText(row, col);
    }
    case Qt::CheckStateRole:
        if (!c.checkBox)
            return {};
        return cellText(row, col) == QLatin1String("S") ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole: return QVariant::fromValue(columnAlignment(col) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole: {
        if (!rowStyle_)
            return {};
        const dataset::Record* record = records_.recordAt(row);
        if (!record)
            return {};
        const RowStyle style = rowStyle_(dataset::RowRef(records_, *record));
        if (role == Qt::BackgroundRole)
            return style.background.isValid() ? QVariant(style.background) : QVariant();
        if (role == Qt::ForegroundRole)
            return style.foreground.isValid() ? QVariant(style.foreground) : QVariant();
        if (!style.bold)
            return {};
        QFont font;
        font.setBold(true);
        return font;
    }
    default: return {};
    }
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return columnTitle(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(columnAlignment(section) | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const bool editable = isEditable(index.column());
    if (column(index.column()).checkBox) {
        if (editable)
            flags |= Qt::ItemIsUserCheckable;
        return flags;
    }
    if (editable)
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid())
        return false;
    const int col = index.column();
    if (role == Qt::CheckStateRole && column(col).checkBox) {
        const bool on = value.toInt() == Qt::Checked;
        return writeCell(index.row(), col, [&](dataset::Field& f) { f.setText(on ? QStringLiteral("S") : QStringLiteral("N")); });
    }
    if (role == StoredValueRole)
        return writeCell(index.row(), col, [&](dataset::Field& f) { f.setText(value.toString()); });
    if (role == Qt::EditRole)
        return writeCell(index.row(), col, [&](dataset::Field& f) { f.setDisplayText(value.toString(), separators_); });
    return false;
}

bool DataGridModel::writeCell(int row, int column, const std::function<void(dataset::Field&)>& write)
{
    lastWriteOk_ = false;
    if (detached_)
        return false;
    dataset::Field* target = targetField(column);
    if (!target || !isEditable(column))
        return false;
    const dataset::Record* record = records_.recordAt(row);
    if (!record)
        return false;
    try {
        if (records_.recNo() != row) {
            // Leaving the other row posts it, which may re-sort the view.
            records_.checkBrowseOrPost();
            const int at = rowOf(record);
            if (at < 0)
                return false;
            records_.moveTo(at);
        }
        if (records_.state() == dataset::State::Browse)
            records_.edit();
        write(*target);
    } catch (const dataset::Abort&) {
        return false;
    } catch (const dataset::DataError& e) {
        emit dataError(e);
        return false;
    }
    lastWriteOk_ = true;
    emit cellEdited(records_.recNo(), column);
    return true;
}

// --- following the record set ---------------------------------------------------

void DataGridModel::onLayoutReset()
{
    if (detached_)
        return;
    beginResetModel();
    rowCount_ = records_.isActive() ? records_.recordCount() : 0;
    footersCleared_ = false;
    endResetModel();
    labelFieldsByTitles(records_, columns_);
    emit footersChanged();
}

void DataGridModel::onRowInserted(int row)
{
    if (row < 0 || row > rowCount_ || records_.recordCount() != rowCount_ + 1) {
        onLayoutReset();
        return;
    }
    beginInsertRows({}, row, row);
    ++rowCount_;
    endInsertRows();
    footersCleared_ = false;
    emit footersChanged();
}

void DataGridModel::onRowRemoved(int row)
{
    if (row < 0 || row >= rowCount_ || records_.recordCount() != rowCount_ - 1) {
        onLayoutReset();
        return;
    }
    beginRemoveRows({}, row, row);
    --rowCount_;
    endRemoveRows();
    footersCleared_ = false;
    emit footersChanged();
}

void DataGridModel::onRowChanged(int row)
{
    if (records_.recordCount() != rowCount_) {
        onLayoutReset();
        return;
    }
    emitRowChanged(row);
    footersCleared_ = false;
    emit footersChanged();
}

void DataGridModel::emitRowChanged(int row)
{
    if (row < 0 || row >= rowCount_ || columns_.empty())
        return;
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

} // namespace grid
