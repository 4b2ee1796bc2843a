/*
 * Does set arithmetic on sorted lists of inclusive row runs and carries them through row
 * insertions, removals and moves. Union, difference and toggling share one sweep over the edges of
 * both lists, with a predicate choosing which stretches to keep; a move is put together from a
 * removal, an insertion and a union. Those steps rely on runs that are in order and do not
 * overlap, the form made here from Qt's ranges.
 */
#include "ui/widgets/list_selection.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>

namespace tamberlin::ui {
namespace {

// Appends a run, joining it to the last one where they touch.
void appendRun(RowRuns& runs, int first, int last) {
  // Touching runs join as well as overlapping ones: 2 to 4 followed by 5 to 7 becomes 2 to 7. Only
  // the last run is looked at, so callers must add runs in ascending order.
  if (!runs.empty() && first <= runs.back().second + 1) {
    runs.back().second = std::max(runs.back().second, last);
  } else {
    runs.emplace_back(first, last);
  }
}

// The edges of a list of runs, walked in order: where a run begins and the
// row after its end. Between two edges every row is in the same state.
class RunEdges {
 public:
  explicit RunEdges(const RowRuns& runs) : runs_(runs) {}
  std::int64_t next() const {
    // A finished list answers with a value beyond any row, so the smaller of two edges comes from
    // the other list until both are done.
    if (edge_ >= 2 * runs_.size()) return INT64_MAX;
    const auto& run = runs_[edge_ / 2];
    return edge_ % 2 == 0 ? run.first : std::int64_t{run.second} + 1;
  }
  // A loop, because touching runs share an edge: 0 to 2 and 3 to 5 have two edges at 3, and
  // passing both leaves the walker inside.
  void passAt(std::int64_t row) {
    while (next() == row) ++edge_;
  }
  bool inside() const { return edge_ % 2 == 1; }

 private:
  const RowRuns& runs_;
  std::size_t edge_ = 0;
};

// The predicate must refuse rows that lie in neither list; that closes the last kept run at the
// final edge, so nothing is left open after the loop.
template <typename Keep>
RowRuns combined(const RowRuns& a, const RowRuns& b, Keep keep) {
  RowRuns out;
  RunEdges edgesA(a);
  RunEdges edgesB(b);
  bool kept = false;
  std::int64_t start = 0;
  for (std::int64_t row = std::min(edgesA.next(), edgesB.next()); row != INT64_MAX;
       row = std::min(edgesA.next(), edgesB.next())) {
    // Both walkers pass the row before the predicate is asked, so an edge they share is judged
    // once. Toggling 2 to 5 with 4 to 8 meets edges at 2, 4, 6 and 9 and gives 2 to 3 and 6 to 8.
    edgesA.passAt(row);
    edgesB.passAt(row);
    const bool keepNow = keep(edgesA.inside(), edgesB.inside());
    if (keepNow && !kept) start = row;
    if (!keepNow && kept) out.emplace_back(static_cast<int>(start), static_cast<int>(row - 1));
    kept = keepNow;
  }
  return out;
}

}  // namespace

RowRuns runsOf(const QItemSelection& ranges) {
  RowRuns runs;
  runs.reserve(static_cast<std::size_t>(ranges.size()));
  for (const QItemSelectionRange& range : ranges) {
    if (range.isValid()) runs.emplace_back(range.top(), range.bottom());
  }
  if (!std::is_sorted(runs.begin(), runs.end())) std::sort(runs.begin(), runs.end());
  RowRuns merged;
  for (const auto& [first, last] : runs) appendRun(merged, first, last);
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
  // Pairing the row with the largest int finds the first run that begins after it, so the run
  // before that is the only one that can hold it.
  const auto after = std::upper_bound(runs.begin(), runs.end(), std::make_pair(row, INT_MAX));
  return after != runs.begin() && std::prev(after)->second >= row;
}

RowRuns runsWhere(int rows, const std::function<bool(int)>& wanted) {
  RowRuns runs;
  for (int row = 0; row < rows; ++row) {
    if (wanted(row)) appendRun(runs, row, row);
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

RowRuns runsUnited(const RowRuns& a, const RowRuns& b) {
  return combined(a, b, [](bool inA, bool inB) { return inA || inB; });
}

RowRuns runsWithout(const RowRuns& a, const RowRuns& b) {
  return combined(a, b, [](bool inA, bool inB) { return inA && !inB; });
}

RowRuns runsToggled(const RowRuns& a, const RowRuns& b) {
  return combined(a, b, [](bool inA, bool inB) { return inA != inB; });
}

RowRuns runsAfterInsert(const RowRuns& runs, int first, int count) {
  RowRuns moved;
  moved.reserve(runs.size() + 1);
  for (const auto& [from, to] : runs) {
    if (from >= first) {
      moved.emplace_back(from + count, to + count);
    } else if (to >= first) {
      // Two rows inserted before row 5 split the run 3 to 6 into 3 to 4 and 7 to 8.
      moved.emplace_back(from, first - 1);
      moved.emplace_back(first + count, to + count);
    } else {
      moved.emplace_back(from, to);
    }
  }
  return moved;
}

RowRuns runsAfterRemove(const RowRuns& runs, int first, int last) {
  const int count = last - first + 1;
  RowRuns kept;
  kept.reserve(runs.size());
  for (const auto& [from, to] : runs) {
    // What remains on either side of the gap is joined again: removing 4 to 6 from 2 to 9 leaves 2
    // to 3 and 4 to 6, which become 2 to 6.
    if (from < first) appendRun(kept, from, std::min(to, first - 1));
    if (to > last) appendRun(kept, std::max(from, last + 1) - count, to - count);
  }
  return kept;
}

RowRuns runsAfterMove(const RowRuns& runs, int first, int last, int destination) {
  const int count = last - first + 1;
  // The landing row is numbered as after the removal: rows 2 to 3 moved before row 6 land at 4.
  const int landing = destination > last ? destination - count : destination;
  RowRuns block;
  // The moving rows' own runs are saved first, since the removal drops them; the insertion then
  // opens an unselected gap that the union fills.
  const RowRuns moving =
      combined(runs, {{first, last}}, [](bool inA, bool inB) { return inA && inB; });
  for (const auto& [from, to] : moving) {
    block.emplace_back(from - first + landing, to - first + landing);
  }
  return runsUnited(runsAfterInsert(runsAfterRemove(runs, first, last), landing, count), block);
}

}  // namespace tamberlin::ui
