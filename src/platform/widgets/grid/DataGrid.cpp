#include "platform/widgets/grid/DataGrid.h"

#include "platform/widgets/grid/GridParts.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <unordered_map>
#include <unordered_set>

namespace grid {

namespace {

constexpr int defaultSearchTimeout = 1500;

qint64 steadyMilliseconds()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Restores a flag even when a record set handler throws through us.
struct FlagGuard {
    explicit FlagGuard(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
    ~FlagGuard() { flag_ = was_; }
    bool& flag_;
    bool was_;
};

} // namespace

DataGrid::DataGrid(dataset::RecordSet& records, NumberSeparators separators, QWidget* parent)
    : QWidget(parent)
    , model_(new DataGridModel(records, separators, this))
    , view_(new GridTableView(*this, this))
    , header_(new GridHeader(*this, view_))
    , delegate_(new GridDelegate(*this, view_))
    , filterRow_(new GridFilterRow(*this, this))
    , footer_(new GridFooterBar(*this, this))
    , searchClock_(steadyMilliseconds)
    , searchTimeout_(defaultSearchTimeout)
{
    view_->setHorizontalHeader(header_);
    view_->setModel(model_);
    view_->setItemDelegate(delegate_);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view_->verticalHeader()->setDefaultSectionSize(view_->fontMetrics().height() + 6);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // F2 belongs to the windows ("F2: Grabar"): cells open for editing by typing.
    view_->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    view_->setTabKeyNavigation(true);
    view_->setWordWrap(false);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    setFocusProxy(view_);

    filterRow_->hide();
    footer_->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(filterRow_);
    layout->addWidget(view_, 1);
    layout->addWidget(footer_);

    QItemSelectionModel* selection = view_->selectionModel();
    connect(selection, &QItemSelectionModel::currentChanged, this, &DataGrid::onViewCurrentChanged);
    connect(selection, &QItemSelectionModel::selectionChanged, this, &DataGrid::onSelectionChanged);
    connect(selection, &QItemSelectionModel::currentColumnChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                if (previous.isValid())
                    emit columnLeft(previous.column(), model_->column(previous.column()).field);
                if (current.isValid())
                    emit columnEntered(current.column(), model_->column(current.column()).field);
            });

    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        reapplySelection();
        syncViewFromRecords();
    });
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this] { syncViewFromRecords(); });
    connect(model_, &QAbstractItemModel::rowsRemoved, this, [this] {
        reapplySelection();
        syncViewFromRecords();
    });
    connect(model_, &DataGridModel::columnsChanged, this, &DataGrid::applyColumns);
    connect(model_, &QAbstractItemModel::columnsInserted, this, &DataGrid::applyColumns);
    connect(model_, &DataGridModel::footersChanged, this, [this] {
        bool any = false;
        for (const auto& c : model_->columns())
            any = any || (c.visible && c.footer != FooterKind::None);
        footer_->setVisible(any);
        footer_->update();
    });
    connect(model_, &DataGridModel::dataError, this, &DataGrid::dataError);
    connect(model_, &DataGridModel::cellEdited, this, [this](int row, int) {
        if (appendedRecord_ && recordSet().recordAt(row) == appendedRecord_)
            appendedTouched_ = true;
    });
    recordsCurrent_ = connect(&records, &dataset::RecordSet::currentChanged, this, [this] { syncViewFromRecords(); });

    connect(header_, &QHeaderView::sectionResized, this, [this](int logical, int, int size) {
        // A column the clerk widens or narrows by hand keeps that width; the
        // stretching one then gives or takes the difference.
        if (!fitting_ && logical < static_cast<int>(ownWidths_.size()) && !header_->isSectionHidden(logical)) {
            ownWidths_[static_cast<size_t>(logical)] = size;
            fitStretchColumn();
        }
        layoutBands();
    });
    connect(header_, &QHeaderView::sectionMoved, this, &DataGrid::layoutBands);
    connect(header_, &QHeaderView::geometriesChanged, this, &DataGrid::layoutBands);
    connect(view_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &DataGrid::layoutBands);
    connect(view_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        const int column = currentColumn();
        emit cellDoubleClicked(column, column >= 0 ? model_->column(column).field : QString());
    });
    connect(view_, &QWidget::customContextMenuRequested, this, &DataGrid::showContextMenu);
    connect(qApp, &QApplication::focusChanged, this, &DataGrid::onFocusChanged);
}

DataGrid::~DataGrid()
{
    // QWidget deletes the children after this body, and they still signal
    // while the window closes around them (the header's geometry, the
    // selection): nothing may reach a grid that is already gone.
    disconnect(qApp, &QApplication::focusChanged, this, &DataGrid::onFocusChanged);
    disconnect(recordsCurrent_);
    for (QObject* child : findChildren<QObject*>())
        child->disconnect(this);
}

QTableView* DataGrid::view() const { return view_; }

// --- columns ----------------------------------------------------------------------

int DataGrid::addColumn(GridColumn column) { return model_->addColumn(std::move(column)); }

void DataGrid::setReadOnly(bool readOnly) { model_->setReadOnly(readOnly); }

void DataGrid::applyColumns()
{
    const QFontMetrics metrics = view_->fontMetrics();
    ownWidths_.assign(static_cast<size_t>(model_->columnCount()), 0);
    for (int c = 0; c < model_->columnCount(); ++c) {
        const GridColumn& column = model_->column(c);
        view_->setColumnHidden(c, !column.visible);
        int width = column.width;
        if (width <= 0) {
            const dataset::Field* field = model_->columnField(c);
            const int characters = field && field->size() > 0 ? field->size() : 12;
            width = metrics.averageCharWidth() * std::clamp(characters, 4, 40) + 12;
            width = std::max(width, metrics.horizontalAdvance(model_->columnTitle(c)) + 16);
        }
        view_->setColumnWidth(c, width);
        ownWidths_[static_cast<size_t>(c)] = width;
    }
    fitStretchColumn();
    filterRow_->rebuild(model_->columnCount());
    layoutBands();
    emit model_->footersChanged();
}

void DataGrid::setStretchColumn(int column)
{
    const int before = stretchColumn_;
    stretchColumn_ = column;
    // The column that stretched so far goes back to its own width.
    const auto columns = visualColumns();
    const int previous = before >= 0 ? before : (columns.empty() ? -1 : columns.back());
    if (previous >= 0 && previous < static_cast<int>(ownWidths_.size())) {
        FlagGuard guard(fitting_);
        view_->setColumnWidth(previous, ownWidths_[static_cast<size_t>(previous)]);
    }
    fitStretchColumn();
}

void DataGrid::fitStretchColumn()
{
    if (fitting_)
        return;
    const auto columns = visualColumns();
    if (columns.empty())
        return;
    const bool chosen = std::find(columns.begin(), columns.end(), stretchColumn_) != columns.end();
    const int target = chosen ? stretchColumn_ : columns.back();
    if (target >= static_cast<int>(ownWidths_.size()))
        return;
    int others = 0;
    for (int c : columns)
        others += c == target ? 0 : view_->columnWidth(c);
    const int width = std::max(ownWidths_[static_cast<size_t>(target)], view_->viewport()->width() - others);
    if (view_->columnWidth(target) == width)
        return;
    FlagGuard guard(fitting_);
    view_->setColumnWidth(target, width);
}

void DataGrid::layoutBands()
{
    filterRow_->place();
    footer_->update();
}

void DataGrid::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutBands();
}

std::vector<int> DataGrid::visualColumns() const
{
    std::vector<int> columns;
    for (int visual = 0; visual < header_->count(); ++visual) {
        const int logical = header_->logicalIndex(visual);
        if (logical >= 0 && !header_->isSectionHidden(logical))
            columns.push_back(logical);
    }
    return columns;
}

int DataGrid::firstEditableColumn() const
{
    for (int c : visualColumns()) {
        if (model_->isEditable(c))
            return c;
    }
    return -1;
}

// --- current cell and the record set's cursor ---------------------------------------

int DataGrid::currentColumn() const { return view_->currentIndex().column(); }

QString DataGrid::currentField() const
{
    const int column = currentColumn();
    return column >= 0 ? model_->column(column).field : QString();
}

void DataGrid::setCurrentColumn(int column)
{
    const int row = recordSet().recNo();
    if (row < 0 || column < 0 || column >= model_->columnCount())
        return;
    view_->selectionModel()->setCurrentIndex(model_->index(row, column), QItemSelectionModel::NoUpdate);
}

bool DataGrid::runGuarded(const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const dataset::Abort&) {
        return false;
    } catch (const dataset::DataError& e) {
        emit dataError(e);
        return false;
    }
}

void DataGrid::syncViewFromRecords()
{
    if (model_->isDetached())
        return;
    const dataset::RecordSet& records = recordSet();
    const int row = records.isActive() ? records.recNo() : -1;
    if (row < 0 || row >= model_->rowCount())
        return;
    int column = view_->currentIndex().column();
    if (column < 0 || view_->isColumnHidden(column)) {
        const auto columns = visualColumns();
        if (columns.empty())
            return;
        column = columns.front();
    }
    const QModelIndex index = model_->index(row, column);
    if (view_->currentIndex() != index) {
        FlagGuard guard(syncing_);
        view_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    }
    view_->scrollTo(index);
    view_->viewport()->update();
}

bool DataGrid::isAppendedRowUntouched() const
{
    const dataset::RecordSet& records = recordSet();
    return records.state() == dataset::State::Insert && appendedRecord_ && !appendedTouched_
        && records.recordAt(records.recNo()) == appendedRecord_;
}

void DataGrid::onViewCurrentChanged(const QModelIndex& current, const QModelIndex&)
{
    view_->viewport()->update(); // the highlighted row moves
    if (model_->isDetached())
        return;
    dataset::RecordSet& records = recordSet();
    if (syncing_ || !current.isValid() || current.row() == records.recNo())
        return;
    const dataset::Record* target = records.recordAt(current.row());
    runGuarded([&] {
        // A row appended by the grid and left untouched goes away, as it
        // came: nobody asked for it to be saved.
        if (isAppendedRowUntouched())
            records.cancel();
        records.checkBrowseOrPost();
        const int at = model_->rowOf(target);
        if (at >= 0)
            records.moveTo(at);
    });
    syncViewFromRecords();
}

bool DataGrid::appendRow()
{
    dataset::RecordSet& records = recordSet();
    const int column = firstEditableColumn();
    if (!appendAllowed_ || isReadOnly() || !records.isActive() || column < 0 || isAppendedRowUntouched())
        return false;
    if (!runGuarded([&] { records.append(); })) {
        syncViewFromRecords();
        return false;
    }
    appendedRecord_ = records.recordAt(records.recNo());
    appendedTouched_ = false;
    FlagGuard guard(syncing_);
    view_->selectionModel()->setCurrentIndex(model_->index(records.recNo(), column), QItemSelectionModel::NoUpdate);
    return true;
}

bool DataGrid::moveToNextCell()
{
    const auto columns = visualColumns();
    if (columns.empty())
        return false;
    dataset::RecordSet& records = recordSet();
    const QModelIndex current = view_->currentIndex();
    const int row = current.isValid() ? current.row() : records.recNo();
    if (row < 0)
        return appendOnEnter_ && appendRow();

    const auto at = std::find(columns.begin(), columns.end(), current.column());
    for (auto it = at == columns.end() ? columns.begin() : at + 1; it != columns.end(); ++it) {
        if (model_->isEditable(*it)) {
            view_->selectionModel()->setCurrentIndex(model_->index(row, *it), QItemSelectionModel::NoUpdate);
            return true;
        }
    }
    const int first = firstEditableColumn();
    if (first < 0)
        return false;
    if (row + 1 < model_->rowCount()) {
        view_->selectionModel()->setCurrentIndex(model_->index(row + 1, first), QItemSelectionModel::NoUpdate);
        return records.recNo() == row + 1;
    }
    if (!records.isFetchComplete()) {
        runGuarded([&] { records.next(); });
        syncViewFromRecords();
        setCurrentColumn(first);
        return records.recNo() == row + 1;
    }
    if (!appendOnEnter_)
        return false;
    if (isAppendedRowUntouched()) {
        setCurrentColumn(first);
        return true;
    }
    return appendRow();
}

void DataGrid::afterEditorEnter() { moveToNextCell(); }

void DataGrid::afterEditorDown()
{
    const QModelIndex current = view_->currentIndex();
    const int first = firstEditableColumn();
    if (current.isValid() && current.row() + 1 < model_->rowCount()) {
        view_->selectionModel()->setCurrentIndex(model_->index(current.row() + 1, first < 0 ? current.column() : first),
                                                 QItemSelectionModel::NoUpdate);
        return;
    }
    dataset::RecordSet& records = recordSet();
    if (!records.isFetchComplete()) {
        runGuarded([&] { records.next(); });
        syncViewFromRecords();
        return;
    }
    appendRow();
}

// --- keys ---------------------------------------------------------------------------

bool DataGrid::handleKey(QKeyEvent* event)
{
    if (model_->isDetached())
        return false;
    if (event->matches(QKeySequence::Copy)) {
        if (isActionAvailable(GridAction::Copy))
            copy();
        return true;
    }
    if (event->matches(QKeySequence::Cut)) {
        if (isActionAvailable(GridAction::Cut))
            cut();
        return true;
    }
    if (event->matches(QKeySequence::Paste)) {
        if (isActionAvailable(GridAction::Paste))
            paste();
        return true;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        if (isActionAvailable(GridAction::SelectAll))
            selectAll();
        return true;
    }
    if (handleSearchKey(event))
        return true;

    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && modifiers == Qt::NoModifier) {
        if (isReadOnly() || firstEditableColumn() < 0) {
            emit returnPressed();
            return true;
        }
        moveToNextCell();
        return true;
    }
    if (key == Qt::Key_Down && modifiers == Qt::NoModifier) {
        const int row = view_->currentIndex().row();
        if (row + 1 < model_->rowCount())
            return false;
        dataset::RecordSet& records = recordSet();
        if (!records.isFetchComplete()) {
            runGuarded([&] { records.next(); });
            syncViewFromRecords();
            return true;
        }
        appendRow();
        return true;
    }
    if (key == Qt::Key_Space) {
        const bool toggle = modifiers == Qt::ControlModifier
            || (modifiers == Qt::NoModifier && !model_->isEditable(currentColumn()));
        if (toggle && view_->currentIndex().isValid()) {
            view_->selectionModel()->select(view_->currentIndex(),
                                            QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
            return true;
        }
    }
    return false;
}

// --- incremental search -----------------------------------------------------------------

void DataGrid::setSearchTimeout(int milliseconds) { searchTimeout_ = milliseconds; }

void DataGrid::setSearchClock(SearchClock clock) { searchClock_ = clock ? std::move(clock) : steadyMilliseconds; }

bool DataGrid::searchTimedOut() const { return searchClock_() - lastSearchKey_ >= searchTimeout_; }

QString DataGrid::searchText() const { return searchTimedOut() ? QString() : searchText_; }

bool DataGrid::searchesWhileTyping(int column) const
{
    if (column < 0 || column >= model_->columnCount())
        return false;
    return isReadOnly() || model_->column(column).incrementalSearch;
}

bool DataGrid::handleSearchKey(QKeyEvent* event)
{
    const int column = searchColumn_ >= 0 ? searchColumn_ : currentColumn();
    if (!searchesWhileTyping(column))
        return false;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (searchTimedOut())
        searchText_.clear();
    if (event->key() == Qt::Key_Backspace) {
        if (searchText_.isEmpty())
            return false;
        searchText_.chop(1);
        lastSearchKey_ = searchClock_();
        search();
        return true;
    }
    const QString text = event->text();
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;
    if (text == QLatin1String(" ") && searchText_.isEmpty())
        return false; // Space alone marks the row
    searchText_ += text;
    lastSearchKey_ = searchClock_();
    search();
    return true;
}

void DataGrid::search()
{
    const int column = searchColumn_ >= 0 ? searchColumn_ : currentColumn();
    if (searchText_.isEmpty() || column < 0)
        return;
    dataset::RecordSet& records = recordSet();
    auto find = [&]() -> int {
        for (int r = 0; r < records.recordCount(); ++r) {
            if (model_->cellText(r, column).startsWith(searchText_, Qt::CaseInsensitive))
                return r;
        }
        return -1;
    };
    int row = find();
    if (row < 0 && !records.isFetchComplete()) {
        runGuarded([&] { records.fetchAll(); });
        row = find();
    }
    if (row < 0)
        return;
    runGuarded([&] { records.moveTo(row); });
    syncViewFromRecords();
}

// --- footers -------------------------------------------------------------------------------

void DataGrid::clearFooters() { model_->setFootersCleared(true); }

void DataGrid::recomputeFooters()
{
    recordSet().recomputeAggregates();
    model_->setFootersCleared(false);
}

// --- filter row -------------------------------------------------------------------------------

void DataGrid::setFilterRowVisible(bool visible)
{
    if (visible == isFilterRowVisible())
        return;
    if (!visible) {
        for (int c = 0; c < model_->columnCount(); ++c) {
            if (QLineEdit* edit = filterRow_->edit(c)) {
                const QSignalBlocker blocker(edit);
                edit->clear();
            }
        }
        applyFilter();
    }
    filterRow_->setVisible(visible);
    layoutBands();
    emit filterRowVisibilityChanged(visible);
}

bool DataGrid::isFilterRowVisible() const { return !filterRow_->isHidden(); }

void DataGrid::setFilterText(int column, const QString& text)
{
    if (QLineEdit* edit = filterRow_->edit(column))
        edit->setText(text);
}

QString DataGrid::filterText(int column) const
{
    const QLineEdit* edit = filterRow_->edit(column);
    return edit ? edit->text() : QString();
}

QLineEdit* DataGrid::filterEdit(int column) const { return filterRow_->edit(column); }

void DataGrid::applyFilter()
{
    struct Condition {
        int column;
        QString text;
        FilterMatch match;
    };
    std::vector<Condition> conditions;
    for (int c = 0; c < model_->columnCount(); ++c) {
        const QLineEdit* edit = filterRow_->edit(c);
        if (edit && model_->column(c).visible && !edit->text().isEmpty())
            conditions.push_back({c, edit->text(), model_->column(c).filterMatch});
    }
    dataset::RecordSet& records = recordSet();
    if (conditions.empty()) {
        // The window's own filter stays: the grid owns only the view filter.
        if (filterApplied_ && runGuarded([&] { records.setViewFilter({}); }))
            filterApplied_ = false;
        return;
    }
    QPointer<DataGridModel> model(model_);
    auto accepts = [model, conditions](const dataset::RowRef& row) {
        if (!model)
            return true;
        for (const Condition& condition : conditions) {
            const dataset::Field* field = model->columnField(condition.column);
            if (!field)
                continue;
            const QString text = model->textFor(condition.column, row.value(field->index()));
            const bool ok = condition.match == FilterMatch::StartsWith
                ? text.startsWith(condition.text, Qt::CaseInsensitive)
                : text.contains(condition.text, Qt::CaseInsensitive);
            if (!ok)
                return false;
        }
        return true;
    };
    if (runGuarded([&] { records.setViewFilter(accepts); }))
        filterApplied_ = true;
}

// --- selection in order ---------------------------------------------------------------------------

void DataGrid::onSelectionChanged()
{
    if (applyingSelection_)
        return;
    const dataset::RecordSet& records = recordSet();
    std::unordered_set<const dataset::Record*> selected;
    std::vector<const dataset::Record*> added;
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    std::vector<int> rowNumbers;
    for (const QModelIndex& index : rows)
        rowNumbers.push_back(index.row());
    std::sort(rowNumbers.begin(), rowNumbers.end());
    for (int row : rowNumbers) {
        if (const dataset::Record* record = records.recordAt(row))
            selected.insert(record);
    }
    std::erase_if(selectionOrder_, [&](const dataset::Record* r) { return !selected.count(r); });
    std::unordered_set<const dataset::Record*> kept(selectionOrder_.begin(), selectionOrder_.end());
    for (int row : rowNumbers) {
        const dataset::Record* record = records.recordAt(row);
        if (record && !kept.count(record)) {
            selectionOrder_.push_back(record);
            kept.insert(record);
        }
    }
}

void DataGrid::reapplySelection()
{
    const dataset::RecordSet& records = recordSet();
    std::unordered_map<const dataset::Record*, int> rowOf;
    for (int r = 0; r < model_->rowCount() && r < records.recordCount(); ++r)
        rowOf.emplace(records.recordAt(r), r);
    std::erase_if(selectionOrder_, [&](const dataset::Record* r) { return !rowOf.count(r); });
    if (appendedRecord_ && !rowOf.count(appendedRecord_))
        appendedRecord_ = nullptr;
    QItemSelection selection;
    const int lastColumn = model_->columnCount() - 1;
    if (lastColumn >= 0) {
        for (const dataset::Record* record : selectionOrder_) {
            const int row = rowOf.at(record);
            selection.select(model_->index(row, 0), model_->index(row, lastColumn));
        }
    }
    FlagGuard guard(applyingSelection_);
    view_->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

std::vector<int> DataGrid::selectedRowsInSelectionOrder() const
{
    const dataset::RecordSet& records = recordSet();
    std::unordered_map<const dataset::Record*, int> rowOf;
    for (int r = 0; r < records.recordCount(); ++r)
        rowOf.emplace(records.recordAt(r), r);
    std::vector<int> rows;
    for (const dataset::Record* record : selectionOrder_) {
        const auto it = rowOf.find(record);
        if (it != rowOf.end())
            rows.push_back(it->second);
    }
    return rows;
}

void DataGrid::selectAll()
{
    if (model_->rowCount() == 0 || model_->columnCount() == 0)
        return;
    const QItemSelection all(model_->index(0, 0), model_->index(model_->rowCount() - 1, model_->columnCount() - 1));
    view_->selectionModel()->select(all, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void DataGrid::clearSelection() { view_->selectionModel()->clearSelection(); }

void DataGrid::setRowSelected(int row, bool selected)
{
    if (row < 0 || row >= model_->rowCount() || model_->columnCount() == 0)
        return;
    view_->selectionModel()->select(model_->index(row, 0), (selected ? QItemSelectionModel::Select
                                                                     : QItemSelectionModel::Deselect)
                                                               | QItemSelectionModel::Rows);
}

// --- title sorting ----------------------------------------------------------------------------------

void DataGrid::clickTitle(int column, bool addToOrder)
{
    if (titleSort_ == TitleSort::None || column < 0 || column >= model_->columnCount())
        return;
    const QString field = model_->column(column).field;
    std::vector<dataset::SortKey> keys = sortKeys_;
    const auto found = std::find_if(keys.begin(), keys.end(), [&](const dataset::SortKey& k) {
        return k.field.compare(field, Qt::CaseInsensitive) == 0;
    });
    const bool descending = found != keys.end() && !found->descending;
    if (!addToOrder)
        keys = {{field, descending}};
    else if (found != keys.end())
        found->descending = descending;
    else
        keys.push_back({field, false});
    setSortKeys(keys);
    if (titleSort_ == TitleSort::Request)
        emit sortRequested(field, descending);
}

void DataGrid::setSortKeys(const std::vector<dataset::SortKey>& keys)
{
    if (titleSort_ == TitleSort::Local && !runGuarded([&] { recordSet().setSort(keys); }))
        return;
    sortKeys_ = keys;
    model_->setSortMarks(keys);
    header_->viewport()->update();
    emit sortKeysChanged();
}

// --- appearance ----------------------------------------------------------------------------------------

void DataGrid::setRowStyle(std::function<RowStyle(const dataset::RowRef&)> style)
{
    model_->setRowStyle(std::move(style));
    view_->viewport()->update();
}

void DataGrid::setAlternatingRows(bool on)
{
    if (on) {
        // The consultation grids shade every other row silver.
        QPalette palette = view_->palette();
        palette.setColor(QPalette::AlternateBase, QColor(0xC0, 0xC0, 0xC0));
        view_->setPalette(palette);
    }
    view_->setAlternatingRowColors(on);
}

bool DataGrid::alternatingRows() const { return view_->alternatingRowColors(); }

// --- focus -----------------------------------------------------------------------------------------------

bool DataGrid::isInside(const QWidget* widget) const
{
    return widget && (widget == view_ || view_->isAncestorOf(widget));
}

bool DataGrid::hasGridFocus() const { return isInside(QApplication::focusWidget()); }

bool DataGrid::holdsWindowFocus() const { return isInside(window()->focusWidget()); }

void DataGrid::onFocusChanged(QWidget*, QWidget* now)
{
    // Switching to another window is not leaving the grid: the windows post
    // or cancel their line only when the clerk moves to another control.
    if (!now || now->window() != window())
        return;
    const bool inside = isInside(now);
    if (inside == focusInside_)
        return;
    focusInside_ = inside;
    if (inside)
        emit gridEntered();
    else
        emit gridLeft();
}

// --- clipboard and pop-up menu -------------------------------------------------------------------------------

bool DataGrid::isActionAvailable(GridAction action) const
{
    if (!allowedActions_.testFlag(action))
        return false;
    const int column = currentColumn();
    switch (action) {
    case GridAction::Cut:
    case GridAction::Paste: return model_->isEditable(column) && !model_->column(column).checkBox;
    case GridAction::Delete:
        return !isReadOnly() && (!selectionOrder_.empty() || model_->isEditable(column));
    case GridAction::Copy:
    case GridAction::SelectAll:
    case GridAction::SaveSelection: return model_->columnCount() > 0;
    }
    return false;
}

void DataGrid::copy()
{
    const QModelIndex current = view_->currentIndex();
    if (selectionOrder_.empty()) {
        if (current.isValid())
            QApplication::clipboard()->setText(model_->cellText(current.row(), current.column()));
        return;
    }
    QStringList lines;
    const auto columns = visualColumns();
    for (int row : selectedRowsInSelectionOrder()) {
        QStringList cells;
        for (int c : columns)
            cells << model_->cellText(row, c).replace(u'\t', u' ').replace(u'\n', u' ');
        lines << cells.join(u'\t');
    }
    QApplication::clipboard()->setText(lines.join(u'\n'));
}

void DataGrid::cut()
{
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid() || !isActionAvailable(GridAction::Cut))
        return;
    QApplication::clipboard()->setText(model_->cellText(current.row(), current.column()));
    model_->setData(current, QString(), Qt::EditRole);
}

void DataGrid::paste()
{
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid() || !isActionAvailable(GridAction::Paste))
        return;
    if (beforePaste && !runGuarded(beforePaste))
        return;
    const QModelIndex target = view_->currentIndex(); // the paste hook may have moved the row
    if (!target.isValid())
        return;
    const QString text = QApplication::clipboard()->text().section(u'\n', 0, 0).remove(u'\r');
    model_->setData(target, text, Qt::EditRole);
}

void DataGrid::deleteSelection()
{
    if (!isActionAvailable(GridAction::Delete))
        return;
    dataset::RecordSet& records = recordSet();
    if (selectionOrder_.empty()) {
        model_->setData(view_->currentIndex(), QString(), Qt::EditRole);
        return;
    }
    const std::vector<const dataset::Record*> doomed = selectionOrder_;
    for (const dataset::Record* record : doomed) {
        const int row = model_->rowOf(record);
        if (row < 0)
            continue;
        const bool removed = runGuarded([&] {
            records.moveTo(row);
            records.remove();
        });
        if (!removed)
            break;
    }
}

QMenu* DataGrid::createContextMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    auto add = [&](const QString& caption, std::optional<GridAction> action, auto slot) {
        QAction* item = menu->addAction(caption);
        item->setEnabled(!action || isActionAvailable(*action));
        connect(item, &QAction::triggered, this, slot);
    };
    const bool editing = menu_ == GridMenu::Editing || menu_ == GridMenu::EditingPreview;
    if (editing)
        add(QStringLiteral("Cor&tar"), GridAction::Cut, &DataGrid::cut);
    add(QStringLiteral("&Copiar"), GridAction::Copy, &DataGrid::copy);
    if (editing) {
        add(QStringLiteral("&Pegar"), GridAction::Paste, &DataGrid::paste);
        add(QStringLiteral("&Borrar"), GridAction::Delete, &DataGrid::deleteSelection);
    }
    add(QStringLiteral("Se&lecccionar todo"), GridAction::SelectAll, &DataGrid::selectAll);
    if (menu_ == GridMenu::ConsultationPrint)
        add(QStringLiteral("&Imprimir"), std::nullopt, &DataGrid::printRequested);
    if (menu_ == GridMenu::EditingPreview)
        add(QStringLiteral("&Vista preliminar"), std::nullopt, &DataGrid::previewRequested);
    add(QStringLiteral("&Guardar selección"), GridAction::SaveSelection, &DataGrid::saveSelection);
    return menu;
}

void DataGrid::showContextMenu(const QPoint& position)
{
    if (menu_ == GridMenu::None)
        return;
    QMenu* menu = createContextMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(view_->viewport()->mapToGlobal(position));
}

// --- export ---------------------------------------------------------------------------------------------------

ExportTable DataGrid::exportTable(bool selectionOnly) const
{
    ExportTable table;
    table.title = exportTitle_.isEmpty() ? exportFileName_ : exportTitle_;
    const auto columns = visualColumns();
    for (int c : columns) {
        ExportColumn column;
        column.title = model_->columnTitle(c);
        column.rightAligned = model_->columnAlignment(c).testFlag(Qt::AlignRight);
        column.widthPixels = view_->columnWidth(c);
        if (const dataset::Field* field = model_->columnField(c)) {
            const QString& own = model_->column(c).displayFormat;
            column.numberFormat = own.isEmpty() ? field->displayFormat() : own;
        }
        table.columns.push_back(column);
    }
    std::vector<int> rows = selectionOnly ? selectedRowsInSelectionOrder() : std::vector<int>{};
    if (rows.empty()) {
        for (int r = 0; r < recordSet().recordCount(); ++r)
            rows.push_back(r);
    }
    for (int row : rows) {
        std::vector<ExportCell> cells;
        for (int c : columns)
            cells.push_back({model_->cellText(row, c), model_->cellNumber(row, c)});
        table.rows.push_back(std::move(cells));
    }
    return table;
}

ExportResult DataGrid::exportTo(const QString& path, ExportFormat format, bool selectionOnly) const
{
    return writeExport(exportTable(selectionOnly), format, path);
}

void DataGrid::saveSelection()
{
    const auto filters = exportFilters(exportCaptions_);
    QStringList captions;
    for (const auto& f : filters)
        captions << f.caption;
    QString chosenFilter = captions.front();
    const QString chosen = QFileDialog::getSaveFileName(this, QString(), exportFileName_, captions.join(QLatin1String(";;")),
                                                        &chosenFilter);
    if (chosen.isEmpty())
        return;
    const qsizetype at = captions.indexOf(chosenFilter);
    const ExportFormat format = filters[static_cast<size_t>(at < 0 ? 0 : at)].format;
    const QString path = grid::exportFileName(chosen, format);
    const ExportResult result = exportTo(path, format);
    if (!result.ok)
        emit exportFailed(path, result.error);
}

} // namespace grid
