#include "ui/widgets/list_selection.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace tamberlin::ui {

RowRuns runsOf(const QItemSelectionModel& selection) {
  // Qt hands out only valid ranges, most often already in order.
  const QItemSelection ranges = selection.selection();
  RowRuns runs;
  runs.reserve(static_cast<std::size_t>(ranges.size()));
  for (const QItemSelectionRange& range : ranges) runs.emplace_back(range.top(), range.bottom());
  if (!std::is_sorted(runs.begin(), runs.end())) std::sort(runs.begin(), runs.end());
  RowRuns merged;
  for (const auto& run : runs) {
    if (!merged.empty() && run.first <= merged.back().second + 1) {
      merged.back().second = std::max(merged.back().second, run.second);
    } else {
      merged.push_back(run);
    }
  }
  return merged;
}

std::vector<char> rowFlags(const RowRuns& runs, int rows) {
  std::vector<char> flags(static_cast<std::size_t>(std::max(0, rows)), 0);
  for (const auto& [first, last] : runs) {
    if (first >= rows) break;
    std::fill(flags.begin() + first, flags.begin() + std::min(last, rows - 1) + 1, 1);
  }
  return flags;
}

int rowsIn(const RowRuns& runs) {
  int rows = 0;
  for (const auto& [first, last] : runs) rows += last - first + 1;
  return rows;
}

bool runsHold(const RowRuns& runs, int row) {
  const auto after = std::upper_bound(runs.begin(), runs.end(), std::make_pair(row, INT_MAX));
  return after != runs.begin() && std::prev(after)->second >= row;
}

void setRowSelected(QItemSelectionModel& selection, int row, bool selected) {
  selection.select(selection.model()->index(row, 0),
                   selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
}

RowRuns runsWhere(int rows, const std::function<bool(int)>& wanted) {
  RowRuns runs;
  for (int row = 0; row < rows; ++row) {
    if (!wanted(row)) continue;
    if (!runs.empty() && runs.back().second == row - 1) {
      runs.back().second = row;
    } else {
      runs.emplace_back(row, row);
    }
  }
  return runs;
}

RowRuns runsOutside(const RowRuns& runs, int rows) {
  RowRuns outside;
  int next = 0;
  for (const auto& [first, last] : runs) {
    if (first >= rows) break;
    if (first > next) outside.emplace_back(next, first - 1);
    next = std::max(next, last + 1);
  }
  if (next < rows) outside.emplace_back(next, rows - 1);
  return outside;
}

QItemSelection selectionOf(const QAbstractItemModel& model, const RowRuns& runs) {
  QItemSelection rows;
  rows.reserve(static_cast<qsizetype>(runs.size()));
  for (const auto& [first, last] : runs) {
    rows.append(QItemSelectionRange(model.index(first, 0), model.index(last, 0)));
  }
  return rows;
}

void replaceSelection(QItemSelectionModel& selection, const QItemSelection& rows) {
  selection.clearSelection();
  if (!rows.isEmpty()) selection.select(rows, QItemSelectionModel::Select);
}

}  // namespace tamberlin::ui
