#pragma once
// The data grid of the windows: a table view over a record set with a filter
// row above the columns and a footer row below them. The current row follows
// the record set's cursor and the other way round; leaving a row posts it
// (the record set posts when it moves), Enter walks the editable cells and,
// where the window asks, goes on into a new row past the last one. The
// current cell is framed inside the highlighted row, and one column takes
// the width the others leave free.

#include "platform/amount/AmountFormat.h"
#include "platform/dataset/RecordSet.h"
#include "platform/widgets/grid/DataGridModel.h"
#include "platform/widgets/grid/GridColumn.h"
#include "platform/widgets/grid/GridExport.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QLineEdit;
class QMenu;
class QTableView;

namespace grid {

class GridTableView;
class GridHeader;
class GridDelegate;
class GridFooterBar;
class GridFilterRow;

// The standard pop-up menus: the editing grids' (cut, copy, paste, delete,
// select all, save), the same with a print preview (the voucher grid), the
// consultation grids' (copy, select all, save) and the same with printing.
enum class GridMenu { None, Editing, EditingPreview, Consultation, ConsultationPrint };

enum class GridAction {
    Cut = 0x01,
    Copy = 0x02,
    Paste = 0x04,
    Delete = 0x08,
    SelectAll = 0x10,
    SaveSelection = 0x20,
};
Q_DECLARE_FLAGS(GridActions, GridAction)

// Title clicks: nothing, a local sort of the loaded rows, or a request the
// window answers by re-querying in that order.
enum class TitleSort { None, Local, Request };

class DataGrid : public QWidget {
    Q_OBJECT

public:
    DataGrid(dataset::RecordSet& records, NumberSeparators separators, QWidget* parent = nullptr);
    ~DataGrid() override;

    dataset::RecordSet& recordSet() const { return model_->recordSet(); }
    DataGridModel& model() const { return *model_; }
    QTableView* view() const;

    // --- columns --------------------------------------------------------------
    int addColumn(GridColumn column);
    int columnOf(QStringView field) const { return model_->columnOf(field); }
    void setColumnTitle(int column, const QString& title) { model_->setColumnTitle(column, title); }
    void setColumnWidth(int column, int width) { model_->setColumnWidth(column, width); }
    void setColumnFormat(int column, const QString& format) { model_->setColumnFormat(column, format); }
    void setColumnVisible(int column, bool visible) { model_->setColumnVisible(column, visible); }
    void setColumnReadOnly(int column, bool readOnly) { model_->setColumnReadOnly(column, readOnly); }
    void setColumnFooter(int column, FooterKind kind, const QString& aggregate = {}, const QString& format = {})
    {
        model_->setColumnFooter(column, kind, aggregate, format);
    }
    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return model_->isReadOnly(); }
    // New rows by keyboard (Enter past the last cell, Down on the last row).
    void setAppendAllowed(bool allowed) { appendAllowed_ = allowed; }
    bool isAppendAllowed() const { return appendAllowed_; }
    // Enter past the last editable cell of the last row appends a row; off
    // (the default), Enter there stays. Windows that add lines turn it on.
    void setAppendOnEnter(bool on) { appendOnEnter_ = on; }
    bool appendsOnEnter() const { return appendOnEnter_; }
    // Down in an open cell editor writes the cell and goes down as Down on
    // the grid does: the row is left (and posted) for the next one, or past
    // the last row a new one starts. Off (the default), the editor keeps it.
    void setDownLeavesEditor(bool on) { downLeavesEditor_ = on; }
    bool downLeavesEditor() const { return downLeavesEditor_; }
    // The column that takes the width the columns leave free, never
    // narrower than its own width; -1 (default) is the last shown column.
    void setStretchColumn(int column);
    int stretchColumn() const { return stretchColumn_; }

    // --- current cell -----------------------------------------------------------
    int currentColumn() const;
    QString currentField() const;
    void setCurrentColumn(int column);
    // Moves to the next editable visible cell; past the last one of the last
    // row, appends a row when appending on Enter. False when nothing moved.
    bool moveToNextCell();
    bool appendRow();

    // --- footers ----------------------------------------------------------------
    QString footerText(int column) const { return model_->footerText(column); }
    // Blank until the rows change again or recomputeFooters().
    void clearFooters();
    void recomputeFooters();

    // --- incremental search -------------------------------------------------------
    // The typed text is forgotten once this long has passed since its last key.
    void setSearchTimeout(int milliseconds);
    int searchTimeout() const { return searchTimeout_; }
    // Milliseconds of a steady clock, on which the time-out is measured; a
    // test hands in its own to move time on. An empty one restores the system's.
    using SearchClock = std::function<qint64()>;
    void setSearchClock(SearchClock clock);
    // The column searched; -1 (default) searches the current column.
    void setSearchColumn(int column) { searchColumn_ = column; }
    // What the search looks for now: empty once the time-out has passed.
    QString searchText() const;
    bool searchesWhileTyping(int column) const;

    // --- filter row ---------------------------------------------------------------
    void setFilterRowVisible(bool visible);
    bool isFilterRowVisible() const;
    void setFilterText(int column, const QString& text);
    QString filterText(int column) const;
    QLineEdit* filterEdit(int column) const;

    // --- selection ------------------------------------------------------------------
    // Rows in the order the clerk selected them (Ctrl+click, Shift+arrows,
    // Space, select all); empty when none is selected.
    std::vector<int> selectedRowsInSelectionOrder() const;
    const std::vector<const dataset::Record*>& selectedRecordsInSelectionOrder() const { return selectionOrder_; }
    void selectAll();
    void clearSelection();
    void setRowSelected(int row, bool selected);

    // --- sorting ----------------------------------------------------------------------
    void setTitleSort(TitleSort mode) { titleSort_ = mode; }
    TitleSort titleSort() const { return titleSort_; }
    const std::vector<dataset::SortKey>& sortKeys() const { return sortKeys_; }
    // Sets the marks (and the local order, in local mode) as a title click would.
    void setSortKeys(const std::vector<dataset::SortKey>& keys);
    // A title click: the column becomes the order, or is added to it with
    // Ctrl held; a second click on a marked column reverses it.
    void clickTitle(int column, bool addToOrder = false);

    // --- appearance ---------------------------------------------------------------------
    void setRowStyle(std::function<RowStyle(const dataset::RowRef&)> style);
    void setAlternatingRows(bool on);
    bool alternatingRows() const;

    // --- pop-up menu, clipboard, export ---------------------------------------------------
    void setContextMenu(GridMenu menu) { menu_ = menu; }
    GridMenu contextMenu() const { return menu_; }
    void setAllowedActions(GridActions actions) { allowedActions_ = actions; }
    GridActions allowedActions() const { return allowedActions_; }
    bool isActionAvailable(GridAction action) const;
    // A new menu with the standard items of the grid's kind; the caller owns it.
    QMenu* createContextMenu(QWidget* parent);
    void copy();
    void cut();
    void paste();
    void deleteSelection();
    // Runs before a paste writes the cell (a window posts or cancels its line).
    std::function<void()> beforePaste;

    void setExportFileName(const QString& name) { exportFileName_ = name; }
    const QString& exportFileName() const { return exportFileName_; }
    void setExportCaptions(ExportCaptions captions) { exportCaptions_ = captions; }
    void setExportTitle(const QString& title) { exportTitle_ = title; }
    // The selected rows in selection order, or every row when none is selected;
    // visible columns in the order shown.
    ExportTable exportTable(bool selectionOnly = true) const;
    ExportResult exportTo(const QString& path, ExportFormat format, bool selectionOnly = true) const;
    // The save dialog of "&Guardar selección", then the export.
    void saveSelection();

    // --- focus ------------------------------------------------------------------------------
    bool hasGridFocus() const;
    // Whether the grid holds the focus of its window (also while another window is active).
    bool holdsWindowFocus() const;

signals:
    void dataError(const dataset::DataError& error);
    void exportFailed(const QString& path, const QString& reason);
    void sortRequested(const QString& field, bool descending);
    void sortKeysChanged();
    void cellDoubleClicked(int column, const QString& field);
    void columnEntered(int column, const QString& field);
    void columnLeft(int column, const QString& field);
    void gridEntered();
    void gridLeft();
    // Enter on a grid with nothing to edit.
    void returnPressed();
    void printRequested();
    void previewRequested();
    void filterRowVisibilityChanged(bool visible);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class GridTableView;
    friend class GridHeader;
    friend class GridDelegate;
    friend class GridFooterBar;
    friend class GridFilterRow;

    // Keys the view hands over first; true when taken.
    bool handleKey(QKeyEvent* event);
    bool handleSearchKey(QKeyEvent* event);
    bool searchTimedOut() const;
    void search();
    void afterEditorEnter();
    void afterEditorDown();
    void syncViewFromRecords();
    void onViewCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void onSelectionChanged();
    void reapplySelection();
    void applyColumns();
    void layoutBands();
    void fitStretchColumn();
    void applyFilter();
    void onFocusChanged(QWidget* old, QWidget* now);
    bool isInside(const QWidget* widget) const;
    int firstEditableColumn() const;
    std::vector<int> visualColumns() const; // visible, in the order shown
    bool isAppendedRowUntouched() const;
    bool runGuarded(const std::function<void()>& action);
    void showContextMenu(const QPoint& position);

    DataGridModel* model_;
    GridTableView* view_;
    GridHeader* header_;
    GridDelegate* delegate_;
    GridFilterRow* filterRow_;
    GridFooterBar* footer_;

    QMetaObject::Connection recordsCurrent_;
    bool syncing_ = false;
    bool applyingSelection_ = false;
    bool appendAllowed_ = true;
    bool appendOnEnter_ = false;
    bool downLeavesEditor_ = false;
    int stretchColumn_ = -1;
    std::vector<int> ownWidths_; // per column, before stretching
    bool fitting_ = false;
    const dataset::Record* appendedRecord_ = nullptr;
    bool appendedTouched_ = false;
    std::vector<const dataset::Record*> selectionOrder_;

    SearchClock searchClock_;
    int searchTimeout_;
    qint64 lastSearchKey_ = 0;
    QString searchText_;
    int searchColumn_ = -1;

    TitleSort titleSort_ = TitleSort::None;
    std::vector<dataset::SortKey> sortKeys_;

    GridMenu menu_ = GridMenu::None;
    GridActions allowedActions_ = GridActions(0x3F);
    QString exportFileName_;
    QString exportTitle_;
    ExportCaptions exportCaptions_ = ExportCaptions::English;

    bool focusInside_ = false;
    bool filterApplied_ = false;
};

} // namespace grid

Q_DECLARE_OPERATORS_FOR_FLAGS(grid::GridActions)
