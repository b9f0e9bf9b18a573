#include "platform/widgets/grid/GridParts.h"

#include "platform/widgets/grid/DataGrid.h"
#include "platform/widgets/window/PendingEditEvent.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>

namespace grid {

namespace {

// Pixels of the frame around the current cell.
constexpr int currentCellFrame = 2;

} // namespace

// --- view ---------------------------------------------------------------------

GridTableView::GridTableView(DataGrid& grid, QWidget* parent)
    : QTableView(parent)
    , grid_(grid)
{
}

void GridTableView::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    grid_.fitStretchColumn();
}

void GridTableView::keyPressEvent(QKeyEvent* event)
{
    if (grid_.handleKey(event))
        return;
    QTableView::keyPressEvent(event);
}

bool GridTableView::event(QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ours = (key->matches(QKeySequence::Copy) && grid_.isActionAvailable(GridAction::Copy))
            || (key->matches(QKeySequence::Cut) && grid_.isActionAvailable(GridAction::Cut))
            || (key->matches(QKeySequence::Paste) && grid_.isActionAvailable(GridAction::Paste))
            || (key->matches(QKeySequence::SelectAll) && grid_.isActionAvailable(GridAction::SelectAll));
        if (ours) {
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

QItemSelectionModel::SelectionFlags GridTableView::selectionCommand(const QModelIndex& index, const QEvent* event) const
{
    // Plain clicks and moves only move the cursor: the selection is what the
    // clerk marks on purpose, so that exports and copies take exactly that.
    const auto command = QTableView::selectionCommand(index, event);
    if (command.testFlag(QItemSelectionModel::Clear) && command.testFlag(QItemSelectionModel::Select))
        return QItemSelectionModel::Clear | QItemSelectionModel::Rows;
    return command;
}

// --- header -------------------------------------------------------------------

GridHeader::GridHeader(DataGrid& grid, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
    , grid_(grid)
{
    setSectionsClickable(true);
    setHighlightSections(false);
}

bool GridHeader::onHandle(const QPoint& position) const
{
    const int logical = logicalIndexAt(position);
    if (logical < 0)
        return false;
    const int start = sectionViewportPosition(logical);
    const int end = start + sectionSize(logical);
    const int margin = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    return position.x() < start + margin || position.x() > end - margin;
}

void GridHeader::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !onHandle(event->position().toPoint())) {
        pressed_ = logicalIndexAt(event->position().toPoint());
        event->accept();
        return;
    }
    QHeaderView::mousePressEvent(event);
}

void GridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressed_ < 0) {
        QHeaderView::mouseReleaseEvent(event);
        return;
    }
    const int pressed = pressed_;
    pressed_ = -1;
    event->accept();
    if (logicalIndexAt(event->position().toPoint()) == pressed)
        grid_.clickTitle(pressed, event->modifiers().testFlag(Qt::ControlModifier));
}

void GridHeader::initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    const auto mark = grid_.model().sortMark(logicalIndex);
    // The style draws SortDown as the ascending mark.
    if (!mark)
        option->sortIndicator = QStyleOptionHeader::None;
    else
        option->sortIndicator = *mark ? QStyleOptionHeader::SortUp : QStyleOptionHeader::SortDown;
}

// --- cell editors ---------------------------------------------------------------

namespace {

// Down in an open drop-down list moves in the list, not in the grid.
bool isListShown(const QWidget* editor)
{
    const auto* combo = qobject_cast<const QComboBox*>(editor);
    return combo && combo->view() && combo->view()->isVisible();
}

} // namespace

GridDelegate::GridDelegate(DataGrid& grid, QObject* parent)
    : QStyledItemDelegate(parent)
    , grid_(grid)
{
}

QWidget* GridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const DataGridModel& model = grid_.model();
    const int col = index.column();
    const GridColumn& column = model.column(col);
    if (column.checkBox)
        return nullptr;
    if (model.hasChoices(col)) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(false);
        for (const auto& [stored, shown] : model.choices(col))
            combo->addItem(shown, stored);
        return combo;
    }
    if (column.pickListForRow || !column.pickList.isEmpty()) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(column.pickListForRow ? column.pickListForRow(model.recordSet()) : column.pickList);
        return combo;
    }
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setAlignment(model.columnAlignment(col) | Qt::AlignVCenter);
        const dataset::Field* field = model.targetField(col);
        const bool text = field
            && (field->type() == dataset::FieldType::Text || field->type() == dataset::FieldType::FixedText);
        if (text && field->size() > 0)
            line->setMaxLength(field->size());
    }
    return editor;
}

void GridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        const QString value = index.data(Qt::EditRole).toString();
        if (combo->isEditable()) {
            // Selected, as a text cell's value is: the first key typed
            // replaces the value instead of adding to it.
            combo->setEditText(value);
            combo->lineEdit()->selectAll();
            return;
        }
        combo->setCurrentIndex(combo->findData(value));
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void GridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (combo->isEditable())
            model->setData(index, combo->currentText(), Qt::EditRole);
        else if (combo->currentIndex() >= 0)
            model->setData(index, combo->currentData(), DataGridModel::StoredValueRole);
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

bool GridDelegate::eventFilter(QObject* object, QEvent* event)
{
    auto* editor = qobject_cast<QWidget*>(object);
    if (editor && event->type() == widgets::PendingEditEvent::eventType()) {
        // A window key while the cell is open: the action must see the value.
        auto* pending = static_cast<widgets::PendingEditEvent*>(event);
        emit commitData(editor);
        if (!grid_.model().lastWriteSucceeded()) {
            pending->refuse();
            return true;
        }
        emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        pending->written();
        return true;
    }
    if (editor && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
        const bool down = key->key() == Qt::Key_Down && grid_.downLeavesEditor() && !isListShown(editor);
        if ((enter || down) && modifiers == Qt::NoModifier) {
            // Written now, not queued: the next cell must see the value and
            // the field's change handlers must have run. A refused value keeps
            // the editor open with what the clerk typed.
            emit commitData(editor);
            if (!grid_.model().lastWriteSucceeded())
                return true;
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
            if (enter)
                grid_.afterEditorEnter();
            else
                grid_.afterEditorDown();
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(object, event);
}

void GridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The row is highlighted; its current cell is drawn as a plain cell
    // (framed in paint()) so that the clerk sees where typing goes.
    const QModelIndex current = grid_.view()->currentIndex();
    if (index == current)
        option->state &= ~QStyle::State_Selected;
    else if (current.row() == index.row())
        option->state |= QStyle::State_Selected;
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    if (index != grid_.view()->currentIndex())
        return;
    painter->save();
    const QPalette::ColorGroup group = option.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
    painter->setPen(QPen(option.palette.color(group, QPalette::Highlight), currentCellFrame));
    painter->setBrush(Qt::NoBrush);
    const int inset = currentCellFrame / 2;
    painter->drawRect(option.rect.adjusted(inset, inset, -inset - 1, -inset - 1));
    painter->restore();
}

// --- bands ------------------------------------------------------------------------

namespace {

// Where a column's section lies, in the coordinates of a band of the grid.
QRect sectionIn(const QHeaderView& header, int logical, const QWidget& band)
{
    const QPoint origin = header.viewport()->mapTo(band.parentWidget(), QPoint(header.sectionViewportPosition(logical), 0));
    return QRect(origin.x() - band.x(), 0, header.sectionSize(logical), band.height());
}

} // namespace

GridFooterBar::GridFooterBar(DataGrid& grid, QWidget* parent)
    : QWidget(parent)
    , grid_(grid)
{
}

QSize GridFooterBar::sizeHint() const { return {100, fontMetrics().height() + 8}; }

void GridFooterBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    const QHeaderView& header = *grid_.view()->horizontalHeader();
    const DataGridModel& model = grid_.model();
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, 0, width(), 0);
    for (int logical = 0; logical < model.columnCount(); ++logical) {
        if (header.isSectionHidden(logical))
            continue;
        const QRect section = sectionIn(header, logical, *this);
        if (section.right() < 0 || section.left() > width())
            continue;
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(section.right(), 0, section.right(), height());
        const QString text = model.footerText(logical);
        if (text.isEmpty())
            continue;
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(section.adjusted(4, 0, -4, 0), static_cast<int>(model.columnAlignment(logical) | Qt::AlignVCenter), text);
    }
}

GridFilterRow::GridFilterRow(DataGrid& grid, QWidget* parent)
    : QWidget(parent)
    , grid_(grid)
    , height_(QLineEdit().sizeHint().height())
{
}

QSize GridFilterRow::sizeHint() const { return {100, height_}; }

void GridFilterRow::rebuild(int columns)
{
    while (static_cast<int>(edits_.size()) > columns) {
        delete edits_.back();
        edits_.pop_back();
    }
    while (static_cast<int>(edits_.size()) < columns) {
        auto* edit = new QLineEdit(this);
        edit->setFrame(true);
        QObject::connect(edit, &QLineEdit::textChanged, &grid_, [this] { grid_.applyFilter(); });
        edits_.push_back(edit);
    }
    place();
}

QLineEdit* GridFilterRow::edit(int column) const
{
    return column >= 0 && column < static_cast<int>(edits_.size()) ? edits_[static_cast<size_t>(column)] : nullptr;
}

void GridFilterRow::place()
{
    const QHeaderView& header = *grid_.view()->horizontalHeader();
    for (size_t logical = 0; logical < edits_.size(); ++logical) {
        QLineEdit* edit = edits_[logical];
        const int l = static_cast<int>(logical);
        if (l >= header.count() || header.isSectionHidden(l)) {
            edit->hide();
            continue;
        }
        edit->setAlignment(grid_.model().columnAlignment(l) | Qt::AlignVCenter);
        edit->setGeometry(sectionIn(header, l, *this));
        edit->show();
    }
}

} // namespace grid
