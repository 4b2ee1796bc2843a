// The selection held as runs of rows: the run arithmetic, Qt's selection
// commands applied to the runs, and the runs following the rows they hold.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QStringListModel>
#include <functional>

#include "ui/widgets/list_selection.h"
#include "ui/widgets/row_selection_model.h"

namespace tamberlin::ui {
namespace {

// The result is a function, so each case runs its arithmetic inside the loop, next to the check
// that names it.
struct RunsCase {
  const char* name;
  std::function<RowRuns()> result;
  RowRuns expected;
};

TEST(RowRuns, ArithmeticOverRuns) {
  const RowRuns a{{0, 4}, {10, 12}};
  const RowRuns b{{3, 10}, {20, 20}};
  // Runs include both ends. Toggling keeps rows held by exactly one side, so 3, 4 and 10 drop out.
  // The last argument of an insert is a count, but that of a remove is the last row: removing 5 to
  // 9 shifts 10..12 to 5..7, which joins 0..4 as 0..7. A move names the row it lands before: rows
  // 0 and 1 moved before 8 end up at 6 and 7.
  const RunsCase cases[] = {
      {"united", [&] { return runsUnited(a, b); }, {{0, 12}, {20, 20}}},
      {"without", [&] { return runsWithout(a, b); }, {{0, 2}, {11, 12}}},
      {"toggled", [&] { return runsToggled(a, b); }, {{0, 2}, {5, 9}, {11, 12}, {20, 20}}},
      {"toggled with itself", [&] { return runsToggled(a, a); }, {}},
      {"insert inside a run", [&] { return runsAfterInsert(a, 2, 3); }, {{0, 1}, {5, 7}, {13, 15}}},
      {"insert at a run's start", [&] { return runsAfterInsert(a, 10, 1); }, {{0, 4}, {11, 13}}},
      {"insert after all", [&] { return runsAfterInsert(a, 13, 5); }, a},
      {"remove joins", [&] { return runsAfterRemove(a, 5, 9); }, {{0, 7}}},
      {"remove inside", [&] { return runsAfterRemove(a, 1, 2); }, {{0, 2}, {8, 10}}},
      {"remove a whole run", [&] { return runsAfterRemove(a, 9, 13); }, {{0, 4}}},
      {"move down", [&] { return runsAfterMove(a, 0, 1, 8); }, {{0, 2}, {6, 7}, {10, 12}}},
      {"move up", [&] { return runsAfterMove(a, 11, 12, 0); }, {{0, 6}, {12, 12}}},
      {"qt's ranges", [] { return runsOf({}); }, {}},
  };
  for (const RunsCase& c : cases) EXPECT_EQ(c.result(), c.expected) << c.name;
}

// The selection model and the spy each refer to the member declared above them, so this order has
// to stay.
struct RowSelection : ::testing::Test {
  QStringListModel rows{QStringList(20, QStringLiteral("row"))};
  RowSelectionModel selection{&rows};
  QSignalSpy changes{&selection, &QItemSelectionModel::selectionChanged};

  QItemSelection span(int first, int last) {
    return QItemSelection(rows.index(first, 0), rows.index(last, 0));
  }
};

// As in Qt's own model, a command with Current replaces the rows the last
// command changed, as a drag or Shift+click does, until a command without
// Current settles them; Qt's own storage is never used.
TEST_F(RowSelection, CurrentRowsAreReplacedUntilSettled) {
  using Flag = QItemSelectionModel;
  selection.select(span(0, 1), Flag::Select);
  selection.select(span(8, 8), Flag::Select);
  // Row 8 came from the last command, so this one replaces it; rows 0 and 1 were settled when row
  // 8 was selected and stay.
  selection.select(span(5, 9), Flag::SelectCurrent);
  selection.select(span(5, 6), Flag::SelectCurrent);
  EXPECT_EQ(selection.runs(), (RowRuns{{0, 1}, {5, 6}}));
  // Rows 5 and 6 are dropped first, then 1..5 toggles against the settled 0..1: row 1 goes off and
  // 2..5 come on.
  selection.select(span(1, 5), Flag::ToggleCurrent);
  EXPECT_EQ(selection.runs(), (RowRuns{{0, 0}, {2, 5}}));
  // Having no Current, this settles 0 and 2..5 before taking row 3 out, which splits the run.
  selection.select(span(3, 3), Flag::Deselect);
  EXPECT_EQ(selection.runs(), (RowRuns{{0, 0}, {2, 2}, {4, 5}}));
  EXPECT_EQ(selection.selectedCount(), 4);
  selection.select(span(10, 10), Flag::ClearAndSelect);
  EXPECT_EQ(selection.runs(), (RowRuns{{10, 10}}));
  // The qualified name asks the base class for its own selection, which stays empty.
  EXPECT_TRUE(selection.QItemSelectionModel::selection().isEmpty());
  EXPECT_EQ(changes.count(), 7);
  selection.select(span(10, 10), Flag::Select);  // nothing changes
  EXPECT_EQ(changes.count(), 7);
}

TEST_F(RowSelection, ReplacedRunsRaiseOneChangeAndClearEmpties) {
  selection.replaceRuns({{0, 0}, {2, 2}, {4, 4}});
  // Setting the same runs again raises no signal, hence the single change counted below.
  selection.replaceRuns({{0, 0}, {2, 2}, {4, 4}});
  EXPECT_EQ(changes.count(), 1);
  EXPECT_TRUE(selection.isRowSelected(2));
  EXPECT_FALSE(selection.isRowSelected(3));
  // Sets a current row without selecting it, so the check after clear() shows that the current
  // index is reset too.
  selection.setCurrentIndex(rows.index(7, 0), QItemSelectionModel::NoUpdate);
  selection.clear();
  EXPECT_TRUE(selection.runs().empty());
  EXPECT_EQ(selection.selectedCount(), 0);
  EXPECT_FALSE(selection.currentIndex().isValid());
}

TEST_F(RowSelection, FollowsInsertedRemovedAndMovedRowsAndResets) {
  selection.replaceRuns({{2, 5}, {8, 8}});
  // Two rows enter before row 4 and split 2..5 into 2..3 and 6..7 without being selected
  // themselves; row 8 becomes 10.
  rows.insertRows(4, 2);
  EXPECT_EQ(selection.runs(), (RowRuns{{2, 3}, {6, 7}, {10, 10}}));
  // Here the second number is a count: rows 3 to 6 go, old row 7 becomes 3 and joins row 2, and
  // row 10 becomes 6.
  rows.removeRows(3, 4);
  EXPECT_EQ(selection.runs(), (RowRuns{{2, 3}, {6, 6}}));
  EXPECT_EQ(selection.selectedCount(), 3);
  rows.moveRows(QModelIndex(), 6, 1, QModelIndex(), 0);
  EXPECT_EQ(selection.runs(), (RowRuns{{0, 0}, {3, 4}}));
  // A new string list resets the model, and a reset drops every run.
  rows.setStringList({QStringLiteral("fresh")});
  EXPECT_TRUE(selection.runs().empty());
  EXPECT_EQ(selection.selectedCount(), 0);
}

}  // namespace
}  // namespace tamberlin::ui
