#pragma once
// Where the focus goes after a refusal: back to the field or the cell that
// caused it, whatever the key that led to the message still does once the
// message is gone (Enter committing a cell moves on to the next one, the
// cell's editor closes, a closed box hands the focus to whatever survived).

class QAbstractItemView;
class QModelIndex;
class QWidget;

namespace widgets {

// The field gets the focus now and again once the event being handled is
// over.
void returnFocus(QWidget* field);
// The view gets the focus on `cell` once the event being handled is over:
// not before, since moving the current cell while its editor is writing
// would write it again.
void returnFocus(QAbstractItemView* view, const QModelIndex& cell);

} // namespace widgets
