// What a screen reader reaches through Qt's accessibility interface: every row
// of both lists, the selection and the counts, read back and compared with the
// engine's own lists.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <string>
#include <vector>

#include "window_fixture.h"

namespace tamberlin::ui {
namespace {

QAccessibleInterface& accessibleOf(QObject& object) {
  QAccessibleInterface* found = QAccessible::queryAccessibleInterface(&object);
  if (found == nullptr) throw std::runtime_error("no accessible interface");
  return *found;
}

// The rows' texts as the interface reads them, top to bottom.
std::vector<std::string> rowsRead(QAccessibleTableInterface& table) {
  std::vector<std::string> rows;
  for (int row = 0; row < table.rowCount(); ++row) {
    QAccessibleInterface* cell = table.cellAt(row, 0);
    rows.push_back(cell ? cell->text(QAccessible::Name).toStdString() : "<no cell>");
  }
  return rows;
}

TEST(Accessibility, TheScannedAddressListReadsBackRowByRow) {
  WindowFixture window;
  window.open();
  std::string page;
  for (int i = 0; i < 40; ++i) page += "<a href=\"" + numberedAddress(39 - i) + "\">x</a>\n";
  page += "ftp://files.example/f http://Tabs.example/a\n";
  window.add({window.file("page.htm", page)});
  window.scan();
  ASSERT_EQ(window.addressModel().count(), 42);

  QAccessibleInterface& list = accessibleOf(window.addressList());
  EXPECT_EQ(list.role(), QAccessible::List);
  EXPECT_EQ(list.text(QAccessible::Description), "Current List");
  QAccessibleTableInterface* table = list.tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowCount(), 42);
  EXPECT_EQ(rowsRead(*table), window.addresses());
}

TEST(Accessibility, TheSelectionAndTheCountsCanBeRead) {
  WindowFixture window;
  window.open();
  window.fill(numberedList(0, 6), {1, 4});
  QAccessibleTableInterface* table = accessibleOf(window.addressList()).tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->selectedCellCount(), 2);
  std::vector<int> selectedRows;
  for (int row = 0; row < table->rowCount(); ++row) {
    if (table->isRowSelected(row)) selectedRows.push_back(row);
  }
  EXPECT_EQ(selectedRows, (std::vector<int>{1, 4}));
  auto& counts = childNamed<QLabel>(window.window(), "countsLinePanel");
  EXPECT_EQ(accessibleOf(counts).text(QAccessible::Name),
            "Addresses Displayed: 6   Selected: 2   Files Saved:  0");
}

// A screen reader's rows stay those of the list after entries are added, and
// what it selects or unselects is the list's selection.
TEST(Accessibility, RowsFollowTheListAndTheSelectionCanBeChanged) {
  WindowFixture window;
  window.open();
  window.fill(numberedList(2, 6), {0});
  QAccessibleTableInterface* table = accessibleOf(window.addressList()).tableInterface();
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(rowsRead(*table), window.addresses());
  window.fill(numberedList(0, 2));
  EXPECT_EQ(table->rowCount(), 6);
  EXPECT_EQ(rowsRead(*table), window.addresses());
  EXPECT_EQ(table->cellAt(6, 0), nullptr);
  EXPECT_TRUE(table->isRowSelected(2));  // the entry selected before, moved down
  EXPECT_TRUE(table->selectRow(4));
  EXPECT_TRUE(table->unselectRow(2));
  EXPECT_EQ(window.addressList().selectedRuns(), (RowRuns{{4, 4}}));
  EXPECT_EQ(table->selectedRows(), QList<int>{4});
  EXPECT_TRUE(table->cellAt(4, 0)->tableCellInterface()->isSelected());
}

// Rows are known by number: told of a change to the rows, as Qt tells it when
// a screen reader listens, the list drops what it handed out for each row.
TEST(Accessibility, AChangeToTheRowsDropsTheCellsHandedOut) {
  WindowFixture window;
  window.open();
  window.fill(numberedList(0, 6));
  QAccessibleTableInterface* table = accessibleOf(window.addressList()).tableInterface();
  ASSERT_NE(table, nullptr);
  const QAccessible::Id first = QAccessible::uniqueId(table->cellAt(0, 0));
  ASSERT_NE(QAccessible::accessibleInterface(first), nullptr);
  window.fill({"http://a.example/"});
  QAccessibleTableModelChangeEvent inserted(&window.addressList(),
                                            QAccessibleTableModelChangeEvent::RowsInserted);
  table->modelChange(&inserted);
  EXPECT_EQ(QAccessible::accessibleInterface(first), nullptr);
  EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Name), "http://a.example/");
}

TEST(Accessibility, TheFileScanListReadsBackRowByRow) {
  WindowFixture window;
  window.open();
  const QString a = window.file("a.txt", "http://a.example/\n");
  const QString gone = window.files.filePath("gone.txt");
  window.add({a, gone});
  window.scan();
  QAccessibleInterface& list = accessibleOf(window.fileScanList());
  EXPECT_EQ(list.role(), QAccessible::List);
  QAccessibleTableInterface* table = list.tableInterface();
  ASSERT_NE(table, nullptr);
  std::vector<std::string> expected;
  for (const QString& entry : window.fileScanEntries()) expected.push_back(entry.toStdString());
  ASSERT_EQ(expected.size(), 2u);
  EXPECT_EQ(rowsRead(*table), expected);
}

}  // namespace
}  // namespace tamberlin::ui
