#pragma once
// The pieces a DataGrid is made of. They only route events back to the
// grid, which holds the behaviour.

#include <QHeaderView>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

#include <vector>

namespace grid {

class DataGrid;

class GridTableView : public QTableView {
public:
    GridTableView(DataGrid& grid, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;

private:
    DataGrid& grid_;
};

// Title clicks sort (the view's own column selection would move the record
// set to its first row), and every sorted column shows its mark.
class GridHeader : public QHeaderView {
public:
    GridHeader(DataGrid& grid, QWidget* parent);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;

private:
    bool onHandle(const QPoint& position) const;

    DataGrid& grid_;
    int pressed_ = -1;
};

class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(DataGrid& grid, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    DataGrid& grid_;
};

// A band lined up with the columns: the footer sums, or the filter edits.
class GridFooterBar : public QWidget {
public:
    GridFooterBar(DataGrid& grid, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DataGrid& grid_;
};

class GridFilterRow : public QWidget {
public:
    GridFilterRow(DataGrid& grid, QWidget* parent);
    QSize sizeHint() const override;
    // One edit per column of the model, hidden for hidden columns.
    void rebuild(int columns);
    QLineEdit* edit(int column) const;
    void place();

private:
    DataGrid& grid_;
    std::vector<QLineEdit*> edits_;
    int height_;
};

} // namespace grid
