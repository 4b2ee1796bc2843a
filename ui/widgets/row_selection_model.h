#pragma once
// The selection of a one-column list held as runs of rows. Qt's own model keeps
// two persistent indexes per selected range, each registered with the list's
// model: a million rows selected every other one cost a million of them, and
// inverting or replacing such a selection took the better part of a second.
// Here Qt's own storage stays empty and only the current row is left to it.
// The runs follow inserted, removed and moved rows and resets; the lists'
// models never reorder their rows in place, so a layout change is not followed.
//
// Qt reads its storage through functions that cannot be overridden
// (isSelected, selection, selectedIndexes, hasSelection, clearSelection):
// code using this model asks runs(), isRowSelected() and selectedCount()
// instead, and clears with replaceRuns({}).
#include <QItemSelectionModel>

#include "ui/widgets/list_selection.h"

namespace tamberlin::ui {

class RowSelectionModel : public QItemSelectionModel {
  Q_OBJECT

 public:
  explicit RowSelectionModel(QAbstractItemModel* model, QObject* parent = nullptr);

  void select(const QModelIndex& index, SelectionFlags command) override;
  void select(const QItemSelection& selection, SelectionFlags command) override;
  void clear() override;
  void reset() override;

  // Replaces the whole selection in one step; the current row stays where it is.
  void replaceRuns(RowRuns runs);
  const RowRuns& runs() const;
  bool isRowSelected(int row) const;
  int selectedCount() const;

 private:
  // Folds the selection a drag or a Shift+click is still changing into the rest.
  void finalize();
  // The selection as shown: the settled runs changed by the pending ones.
  RowRuns shown() const;
  // Takes the selection now shown and tells the views what changed.
  void show(RowRuns now);
  void rowsInserted(const QModelIndex& parent, int first, int last);
  void rowsRemoved(const QModelIndex& parent, int first, int last);
  void rowsMoved(const QModelIndex& parent, int first, int last, const QModelIndex& destination,
                 int row);
  void modelReset();

  RowRuns settled_;
  // What Qt calls the current selection: the rows a drag or Shift+click keeps
  // replacing, and how they apply to the settled runs.
  RowRuns pending_;
  SelectionFlags pendingCommand_ = NoUpdate;
  RowRuns shown_;
  int shownCount_ = 0;
};

}  // namespace tamberlin::ui
