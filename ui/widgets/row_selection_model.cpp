#include "ui/widgets/row_selection_model.h"

#include <utility>

namespace tamberlin::ui {
namespace {

// One range from the first to the last row of `runs`: the views repaint only
// the rows in sight, and a range per run would cost two persistent indexes each.
QItemSelection spanOf(const QAbstractItemModel& model, const RowRuns& runs) {
  if (runs.empty()) return {};
  return QItemSelection(model.index(runs.front().first, 0), model.index(runs.back().second, 0));
}

}  // namespace

RowSelectionModel::RowSelectionModel(QAbstractItemModel* model, QObject* parent)
    : QItemSelectionModel(model, parent) {
  connect(model, &QAbstractItemModel::rowsInserted, this, &RowSelectionModel::rowsInserted);
  connect(model, &QAbstractItemModel::rowsRemoved, this, &RowSelectionModel::rowsRemoved);
  connect(model, &QAbstractItemModel::rowsMoved, this, &RowSelectionModel::rowsMoved);
  connect(model, &QAbstractItemModel::modelReset, this, &RowSelectionModel::modelReset);
}

void RowSelectionModel::select(const QModelIndex& index, SelectionFlags command) {
  select(QItemSelection(index, index), command);
}

// As Qt's own model: Clear empties both parts, a command without Current
// settles what was pending, and a Select, Deselect or Toggle becomes pending.
void RowSelectionModel::select(const QItemSelection& selection, SelectionFlags command) {
  if (command == NoUpdate) return;
  if (command & Clear) {
    settled_.clear();
    pending_.clear();
  }
  if (!(command & Current)) finalize();
  if (command & (Toggle | Select | Deselect)) {
    pendingCommand_ = command;
    pending_ = runsOf(selection);
  }
  show(shown());
}

void RowSelectionModel::clear() {
  replaceRuns({});
  clearCurrentIndex();
}

void RowSelectionModel::reset() {
  settled_.clear();
  pending_.clear();
  shown_.clear();
  shownCount_ = 0;
  QItemSelectionModel::reset();
}

void RowSelectionModel::replaceRuns(RowRuns runs) {
  pending_.clear();
  settled_ = std::move(runs);
  if (settled_ == shown_) return;
  const QItemSelection deselected = spanOf(*model(), shown_);
  shown_ = settled_;
  shownCount_ = rowsIn(shown_);
  emit selectionChanged(spanOf(*model(), shown_), deselected);
}

const RowRuns& RowSelectionModel::runs() const { return shown_; }
bool RowSelectionModel::isRowSelected(int row) const { return runsHold(shown_, row); }
int RowSelectionModel::selectedCount() const { return shownCount_; }

void RowSelectionModel::finalize() {
  settled_ = shown();
  pending_.clear();
}

RowRuns RowSelectionModel::shown() const {
  if (pending_.empty()) return settled_;
  if (pendingCommand_ & Toggle) return runsToggled(settled_, pending_);
  if (pendingCommand_ & Deselect) return runsWithout(settled_, pending_);
  return runsUnited(settled_, pending_);
}

void RowSelectionModel::show(RowRuns now) {
  const RowRuns added = runsWithout(now, shown_);
  const RowRuns dropped = runsWithout(shown_, now);
  if (added.empty() && dropped.empty()) return;
  shown_ = std::move(now);
  shownCount_ = rowsIn(shown_);
  emit selectionChanged(spanOf(*model(), added), spanOf(*model(), dropped));
}

// The runs follow the rows they hold; what was pending is settled first, as
// Qt's own model does.
void RowSelectionModel::rowsInserted(const QModelIndex& parent, int first, int last) {
  if (parent.isValid()) return;
  finalize();
  settled_ = runsAfterInsert(settled_, first, last - first + 1);
  shown_ = settled_;
}

void RowSelectionModel::rowsRemoved(const QModelIndex& parent, int first, int last) {
  if (parent.isValid()) return;
  finalize();
  settled_ = runsAfterRemove(settled_, first, last);
  shown_ = settled_;
  shownCount_ = rowsIn(shown_);
}

void RowSelectionModel::rowsMoved(const QModelIndex& parent, int first, int last,
                                  const QModelIndex& destination, int row) {
  if (parent.isValid() || destination.isValid()) return;
  finalize();
  settled_ = runsAfterMove(settled_, first, last, row);
  shown_ = settled_;
}

void RowSelectionModel::modelReset() {
  settled_.clear();
  pending_.clear();
  shown_.clear();
  shownCount_ = 0;
}

}  // namespace tamberlin::ui
