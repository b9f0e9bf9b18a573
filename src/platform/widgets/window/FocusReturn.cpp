#include "platform/widgets/window/FocusReturn.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QTimer>

namespace widgets {

void returnFocus(QWidget* field)
{
    if (!field)
        return;
    field->setFocus(Qt::OtherFocusReason);
    QTimer::singleShot(0, field, [field] { field->setFocus(Qt::OtherFocusReason); });
}

void returnFocus(QAbstractItemView* view, const QModelIndex& cell)
{
    if (!view)
        return;
    const QPersistentModelIndex at(cell);
    QTimer::singleShot(0, view, [view, at] {
        // A cell that no longer exists (the rows were read again) leaves the
        // current cell where it is; the focus still goes back to the view.
        if (at.isValid() && at.model() == view->model() && view->selectionModel())
            view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
        view->setFocus(Qt::OtherFocusReason);
    });
}

} // namespace widgets
