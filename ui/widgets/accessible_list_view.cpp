/*
 * Presents a list view to assistive technology as a one-column table in which a row is its own
 * single cell. The factory wraps the view, and the wrapper answers from the view's model and row
 * selection at the time of the call, so it holds no copy of either. Row objects are made on demand
 * in cellAt, which the other lookups go through, and their ids stay in cells_ until the rows
 * change or the wrapper is destroyed. A row object holds just a view and a number, and finds its
 * way back to the table through Qt's registry.
 */
#include "ui/widgets/accessible_list_view.h"

#include <QWidget>
#include <QWindow>

#include "ui/widgets/wide_list_view.h"

namespace tamberlin::ui {

// Null for any other kind of object lets Qt go on to the next installed factory.
QAccessibleInterface* accessibleListViewFactory(const QString&, QObject* object) {
  auto* view = qobject_cast<WideListView*>(object);
  return view != nullptr ? new AccessibleListView(view) : nullptr;
}

AccessibleListView::AccessibleListView(WideListView* view)
    : QAccessibleWidget(view, QAccessible::List) {}

// The row interfaces are registered with Qt one by one, so they would stay in its registry after
// the table is gone.
AccessibleListView::~AccessibleListView() { dropCells(); }

// The constructor accepts nothing but a WideListView, which is what makes the unchecked downcast
// valid.
WideListView& AccessibleListView::view() const { return *static_cast<WideListView*>(widget()); }

void* AccessibleListView::interface_cast(QAccessible::InterfaceType type) {
  // The cast to the second base has to happen here: it adjusts the pointer, and a void pointer
  // can't be adjusted later.
  if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
  return QAccessibleWidget::interface_cast(type);
}

int AccessibleListView::childCount() const { return rowCount(); }
QAccessibleInterface* AccessibleListView::child(int index) const { return cellAt(index, 0); }

// A null or foreign interface fails the cast, and a row of another list fails the table
// comparison; both give -1.
int AccessibleListView::indexOfChild(const QAccessibleInterface* child) const {
  const auto* row = dynamic_cast<const AccessibleListRow*>(child);
  return row != nullptr && row->table() == this ? row->rowIndex() : -1;
}

// The point comes in screen coordinates, while indexAt expects those of the viewport. A point
// below the last row hits no index and gives null.
QAccessibleInterface* AccessibleListView::childAt(int x, int y) const {
  const QModelIndex index = view().indexAt(view().viewport()->mapFromGlobal(QPoint(x, y)));
  return index.isValid() ? cellAt(index.row(), 0) : nullptr;
}

QAccessibleInterface* AccessibleListView::focusChild() const {
  const QModelIndex current = view().currentIndex();
  return view().hasFocus() && current.isValid() ? cellAt(current.row(), 0) : nullptr;
}

QAccessibleInterface* AccessibleListView::caption() const { return nullptr; }
QAccessibleInterface* AccessibleListView::summary() const { return nullptr; }

// The bounds are checked before the lookup, so cells_ never gains an entry for a row that isn't
// there. With three rows, (2, 0) gives a cell, while (3, 0) and (0, 1) give null.
QAccessibleInterface* AccessibleListView::cellAt(int row, int column) const {
  if (column != 0 || row < 0 || row >= rowCount()) return nullptr;
  const auto known = cells_.find(row);
  if (known != cells_.end()) return QAccessible::accessibleInterface(known->second);
  auto* cell = new AccessibleListRow(&view(), row);
  // Registration hands the new object to Qt, so only its id is kept here and dropCells must free
  // it through Qt.
  cells_.emplace(row, QAccessible::registerAccessibleInterface(cell));
  return cell;
}

int AccessibleListView::selectedCellCount() const { return view().selectedCount(); }

// Makes an interface for each selected row not asked for before; selectedCellCount takes the
// number from the view and makes none.
QList<QAccessibleInterface*> AccessibleListView::selectedCells() const {
  QList<QAccessibleInterface*> cells;
  for (const int row : selectedRows()) cells.append(cellAt(row, 0));
  return cells;
}

QString AccessibleListView::columnDescription(int) const { return {}; }
QString AccessibleListView::rowDescription(int) const { return {}; }
int AccessibleListView::selectedColumnCount() const { return 0; }
int AccessibleListView::selectedRowCount() const { return view().selectedCount(); }
int AccessibleListView::columnCount() const { return 1; }
int AccessibleListView::rowCount() const { return view().count(); }
QList<int> AccessibleListView::selectedColumns() const { return {}; }

QList<int> AccessibleListView::selectedRows() const {
  QList<int> rows;
  // Runs include both ends: (2, 4) and (7, 7) yield 2, 3, 4, 7.
  for (const auto& [first, last] : view().selectedRuns()) {
    for (int row = first; row <= last; ++row) rows.append(row);
  }
  return rows;
}

bool AccessibleListView::isColumnSelected(int) const { return false; }
bool AccessibleListView::isRowSelected(int row) const { return view().isSelected(row); }

// The row number comes from outside the program, so it is checked before the view sees it; false
// means nothing was changed.
bool AccessibleListView::selectRow(int row) {
  if (row < 0 || row >= rowCount()) return false;
  view().setSelected(row, true);
  return true;
}

bool AccessibleListView::unselectRow(int row) {
  if (row < 0 || row >= rowCount()) return false;
  view().setSelected(row, false);
  return true;
}

bool AccessibleListView::selectColumn(int) { return false; }
bool AccessibleListView::unselectColumn(int) { return false; }

// Rows are known by number, so any change to the rows renumbers them.
void AccessibleListView::modelChange(QAccessibleTableModelChangeEvent*) { dropCells(); }

// Qt deletes the row objects along with their ids. The map must be emptied as well, or cellAt
// would look up ids that no longer stand for anything.
void AccessibleListView::dropCells() {
  for (const auto& [row, id] : cells_) QAccessible::deleteAccessibleInterface(id);
  cells_.clear();
}

// The view is held through a QPointer, which turns null when the view is destroyed; a client may
// still hold the row then, so the methods test it first.
AccessibleListRow::AccessibleListRow(WideListView* view, int row) : view_(view), row_(row) {}

void* AccessibleListRow::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::TableCellInterface) {
    return static_cast<QAccessibleTableCellInterface*>(this);
  }
  return nullptr;
}

// After a list shrinks from five rows to three, rows 3 and 4 report themselves invalid. The lower
// bound needs no test because cellAt refuses negative rows.
bool AccessibleListRow::isValid() const { return view_ && row_ < view_->count(); }
QObject* AccessibleListRow::object() const { return nullptr; }

// The native handle belongs to the top-level widget, so the way leads through the view's window.
QWindow* AccessibleListRow::window() const {
  return view_ ? view_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* AccessibleListRow::childAt(int, int) const { return nullptr; }
QAccessibleInterface* AccessibleListRow::parent() const { return table(); }
QAccessibleInterface* AccessibleListRow::child(int) const { return nullptr; }
int AccessibleListRow::childCount() const { return 0; }
int AccessibleListRow::indexOfChild(const QAccessibleInterface*) const { return -1; }

// Answers for the name alone. The model's accessible text goes first, and the displayed text
// stands in when that is empty.
QString AccessibleListRow::text(QAccessible::Text type) const {
  if (type != QAccessible::Name || !isValid()) return {};
  const QModelIndex index = view_->model()->index(row_, 0);
  const QString spoken = index.data(Qt::AccessibleTextRole).toString();
  return spoken.isEmpty() ? index.data(Qt::DisplayRole).toString() : spoken;
}

void AccessibleListRow::setText(QAccessible::Text, const QString&) {}

QRect AccessibleListRow::rect() const {
  if (!isValid()) return {};
  // visualRect is relative to the viewport; only the corner needs mapping to the screen, as the
  // size stays the same.
  const QRect local = view_->visualRect(view_->model()->index(row_, 0));
  return QRect(view_->viewport()->mapToGlobal(local.topLeft()), local.size());
}

QAccessible::Role AccessibleListRow::role() const { return QAccessible::ListItem; }

QAccessible::State AccessibleListRow::state() const {
  QAccessible::State state;
  // Returns before the view is used below, since an invalid row may have no view left.
  if (!isValid()) {
    state.invalid = true;
    return state;
  }
  state.selectable = true;
  state.multiSelectable = true;
  state.selected = isSelected();
  state.focusable = true;
  state.focused = view_->hasFocus() && view_->currentIndex().row() == row_;
  return state;
}

bool AccessibleListRow::isSelected() const { return isValid() && view_->isSelected(row_); }
QList<QAccessibleInterface*> AccessibleListRow::columnHeaderCells() const { return {}; }
QList<QAccessibleInterface*> AccessibleListRow::rowHeaderCells() const { return {}; }
int AccessibleListRow::columnIndex() const { return 0; }
int AccessibleListRow::rowIndex() const { return row_; }
int AccessibleListRow::columnExtent() const { return 1; }
int AccessibleListRow::rowExtent() const { return 1; }

// Qt keeps one interface per object, so this yields the very table that made the row, and
// indexOfChild can compare pointers.
QAccessibleInterface* AccessibleListRow::table() const {
  return view_ ? QAccessible::queryAccessibleInterface(view_.data()) : nullptr;
}

}  // namespace tamberlin::ui
