// The two list controls: selection by mouse and keyboard, the sorted store of
// the address list, and the horizontal scrolling width.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "core/collation.h"
#include "ui/C_lbtab/TListBoxTabs.h"
#include "ui/c_lbhorz/TListBoxHorz.h"

namespace {

struct AddressList : ::testing::Test {
  tamberlin::Collation collation{""};
  TListBoxTabs list{collation};
  void SetUp() override {
    list.resize(400, 10 * list.rowHeight() + 2 * list.frameWidth());
    list.setColumns(2);
    list.show();
    for (int i = 0; i < 30; ++i) list.addSorted("http://site" + std::to_string(100 + i) + ".example");
  }
  QPoint centreOf(int index) {
    // Ten rows per column, two columns of 200 pixels.
    const int rows = list.viewport()->height() / list.rowHeight();
    return QPoint((index / rows) * (list.viewport()->width() / 2) + 20,
                  (index % rows) * list.rowHeight() + list.rowHeight() / 2);
  }
};

TEST_F(AddressList, SortedWithoutDuplicatesIgnoringCase) {
  EXPECT_EQ(list.addSorted("HTTP://SITE100.EXAMPLE"), -1);
  EXPECT_EQ(list.addSorted("http://a.example"), 0);
  EXPECT_EQ(list.count(), 31);
  EXPECT_EQ(list.indexOf("HTTP://A.EXAMPLE"), 0);
  EXPECT_EQ(list.text(1), "http://site100.example");
}

TEST_F(AddressList, MouseSelectsClickCtrlShiftAndReportsUserChanges) {
  QSignalSpy changes(&list, &TListBoxHorz::userSelectionChanged);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(2));
  EXPECT_EQ(list.selectedCount(), 1);
  EXPECT_TRUE(list.isSelected(2));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(12));
  EXPECT_EQ(list.selectedCount(), 2);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier, centreOf(15));
  EXPECT_EQ(list.selectedCount(), 4);  // 12 to 15
  EXPECT_FALSE(list.isSelected(2));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(5));
  EXPECT_EQ(list.selectedCount(), 1);
  EXPECT_EQ(changes.count(), 4);

  list.setSelected(7, true);
  list.setAllSelected(true);
  list.invertSelection();
  EXPECT_EQ(changes.count(), 4);
  EXPECT_EQ(list.selectedCount(), 0);
}

TEST_F(AddressList, KeyboardMovesAndExtends) {
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(0));
  QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(list.selectedCount(), 3);
  QTest::keyClick(&list, Qt::Key_Right);  // the next column
  EXPECT_EQ(list.currentIndex(), 12);
  EXPECT_EQ(list.selectedCount(), 1);
  QTest::keyClick(&list, Qt::Key_End);
  EXPECT_EQ(list.currentIndex(), 29);
  QTest::keyClick(&list, Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(list.selectedCount(), 30);
  QTest::keyClick(&list, Qt::Key_Space);
  EXPECT_EQ(list.selectedCount(), 29);
}

TEST_F(AddressList, ReplaceAllSelectsNothing) {
  list.setAllSelected(true);
  tamberlin::SortedStringList fresh(collation);
  fresh.add("ftp://b.example");
  fresh.add("ftp://a.example");
  list.replaceAll(std::move(fresh));
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(list.selectedCount(), 0);
  EXPECT_EQ(list.text(0), "ftp://a.example");
}

TEST(FileScanList, ScrollWidthFollowsTheWidestEntry) {
  TListBoxHorz list;
  const auto width = [&list](const QString& text) {
    return list.fontMetrics().horizontalAdvance(text + "X");
  };
  list.addItems({"/a/short + Plus "});
  EXPECT_EQ(list.ScrollWidth(), width("/a/short + Plus "));
  list.addItems({"/a/much/longer/path/to/a/file.txt + Plus ", "/b + Plus "});
  EXPECT_EQ(list.ScrollWidth(), width("/a/much/longer/path/to/a/file.txt + Plus "));
  list.setItem(1, "/c + Plus ");
  EXPECT_EQ(list.ScrollWidth(), width("/a/short + Plus "));
  list.deleteItem(0);
  EXPECT_EQ(list.ScrollWidth(), std::max(width("/c + Plus "), width("/b + Plus ")));
  list.clear();
  EXPECT_EQ(list.ScrollWidth(), 0);
}

TEST(FileScanList, SingleSelection) {
  TListBoxHorz list;
  list.resize(300, 100);
  list.show();
  list.addItems({"one", "two", "three"});
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier,
                    QPoint(10, list.rowHeight() / 2));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier,
                    QPoint(10, list.rowHeight() * 3 / 2));
  EXPECT_EQ(list.selectedCount(), 1);
  EXPECT_TRUE(list.isSelected(1));
}

}  // namespace
