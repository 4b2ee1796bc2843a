#pragma once
// The selection of a list view read and replaced as runs of rows. Qt compares
// two selections range by range when one replaces the other, which takes
// quadratic time once a long list holds many scattered runs; so a selection is
// replaced by clearing it first, and rows are read from the runs, never looked
// up one by one.
#include <QItemSelection>
#include <QItemSelectionModel>
#include <functional>
#include <utility>
#include <vector>

namespace tamberlin::ui {

// First and last row of each selected run, in order, without overlaps.
using RowRuns = std::vector<std::pair<int, int>>;

// The selection as Qt holds it, read as runs.
RowRuns runsOf(const QItemSelectionModel& selection);
// One flag for each of the first `rows` rows, set where one of `runs` holds it.
std::vector<char> rowFlags(const RowRuns& runs, int rows);
// The number of rows `runs` (without overlaps) hold.
int rowsIn(const RowRuns& runs);
// Whether one of `runs` (in order, without overlaps) holds `row`.
bool runsHold(const RowRuns& runs, int row);
void setRowSelected(QItemSelectionModel& selection, int row, bool selected);

// The runs among the first `rows` rows for which `wanted` holds.
RowRuns runsWhere(int rows, const std::function<bool(int)>& wanted);
// The rows among the first `rows` that lie in none of `runs` (in order, without overlaps).
RowRuns runsOutside(const RowRuns& runs, int rows);
QItemSelection selectionOf(const QAbstractItemModel& model, const RowRuns& runs);
// Replaces the whole selection; the current row stays where it is.
void replaceSelection(QItemSelectionModel& selection, const QItemSelection& rows);

}  // namespace tamberlin::ui
