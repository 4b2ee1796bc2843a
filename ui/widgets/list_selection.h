#pragma once
// The selection of a list as runs of rows: a million rows selected every other
// one are half a million runs, so every step here goes over runs, never over
// rows one by one, and makes no model index per run.
#include <QItemSelection>
#include <functional>
#include <utility>
#include <vector>

namespace tamberlin::ui {

// First and last row of each selected run, in order, without overlaps.
using RowRuns = std::vector<std::pair<int, int>>;

// The rows of Qt's ranges, read as runs.
RowRuns runsOf(const QItemSelection& ranges);
// One flag for each of the first `rows` rows, set where one of `runs` holds it.
std::vector<char> rowFlags(const RowRuns& runs, int rows);
// The number of rows `runs` (without overlaps) hold.
int rowsIn(const RowRuns& runs);
// Whether one of `runs` (in order, without overlaps) holds `row`.
bool runsHold(const RowRuns& runs, int row);

// The runs among the first `rows` rows for which `wanted` holds.
RowRuns runsWhere(int rows, const std::function<bool(int)>& wanted);
// The rows among the first `rows` that lie in none of `runs` (in order, without overlaps).
RowRuns runsOutside(const RowRuns& runs, int rows);

// The rows in either, in the first but not the second, or in exactly one.
RowRuns runsUnited(const RowRuns& a, const RowRuns& b);
RowRuns runsWithout(const RowRuns& a, const RowRuns& b);
RowRuns runsToggled(const RowRuns& a, const RowRuns& b);

// The runs once `count` rows are inserted before `first`: the new rows are in
// no run, and a run they fall inside is split around them.
RowRuns runsAfterInsert(const RowRuns& runs, int first, int count);
// The runs once rows `first` to `last` are removed.
RowRuns runsAfterRemove(const RowRuns& runs, int first, int last);
// The runs once rows `first` to `last` move to stand before row `destination`
// (numbered as before the move).
RowRuns runsAfterMove(const RowRuns& runs, int first, int last, int destination);

}  // namespace tamberlin::ui
