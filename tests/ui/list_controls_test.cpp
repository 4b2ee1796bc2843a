// The two list controls: selection by mouse and keyboard, the sorted store of
// the address list, and the horizontal scrolling width.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <random>

#include "core/collation.h"
#include "ui/widgets/address_list_box.h"
#include "ui/widgets/wide_list_box.h"

namespace tamberlin::ui {
namespace {

struct AddressList : ::testing::Test {
  Collation collation{""};
  AddressListBox list{collation};
  void SetUp() override {
    list.resize(400, 10 * list.rowHeight() + 2 * list.frameWidth());
    list.setColumns(2);
    list.show();
    for (int i = 0; i < 30; ++i)
      list.addSorted("http://site" + std::to_string(100 + i) + ".example");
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
  QSignalSpy changes(&list, &WideListBox::userSelectionChanged);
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
  for (int i = 0; i < list.count(); ++i) list.setSelected(i, true);
  for (int i = 0; i < list.count(); ++i) list.setSelected(i, !list.isSelected(i));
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
  for (int i = 0; i < list.count(); ++i) list.setSelected(i, true);
  SortedStringList fresh(collation);
  fresh.add("ftp://b.example");
  fresh.add("ftp://a.example");
  list.replaceAll(std::move(fresh));
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(list.selectedCount(), 0);
  EXPECT_EQ(list.text(0), "ftp://a.example");
}

TEST(FileScanList, ScrollWidthFollowsTheWidestEntry) {
  WideListBox list;
  const auto width = [&list](const QString& text) {
    return list.fontMetrics().horizontalAdvance(text + "X");
  };
  list.addItems({"/a/short + Plus "});
  EXPECT_EQ(list.scrollWidth(), width("/a/short + Plus "));
  list.addItems({"/a/much/longer/path/to/a/file.txt + Plus ", "/b + Plus "});
  EXPECT_EQ(list.scrollWidth(), width("/a/much/longer/path/to/a/file.txt + Plus "));
  list.setItem(1, "/c + Plus ");
  EXPECT_EQ(list.scrollWidth(), width("/a/short + Plus "));
  list.deleteItem(0);
  EXPECT_EQ(list.scrollWidth(), std::max(width("/c + Plus "), width("/b + Plus ")));
  list.clear();
  EXPECT_EQ(list.scrollWidth(), 0);
}

// Entries as wide as one another: removing or narrowing one of the widest
// keeps the width while another is as wide, and narrows it with the last.
TEST(FileScanList, ScrollWidthFollowsTheWidestEntryThroughTies) {
  WideListBox list;
  const auto widest = [&list] {
    int width = 0;
    for (int i = 0; i < list.count(); ++i)
      width = std::max(width, list.itemTextWidth(list.item(i)));
    return width;
  };
  list.addItems({"/a/1 + Plus ", "/long/9 + Plus ", "/b/2 + Plus ", "/long/8 + Plus ",
                 "/long/7 + Plus ", "/c + Plus "});
  list.setItem(1, "/long/9 + Plus  - Scan Completed");
  EXPECT_EQ(list.scrollWidth(), widest());
  list.setItem(1, "/long/9 + Plus ");
  EXPECT_EQ(list.scrollWidth(), widest());
  list.setItem(3, "/d + Plus ");
  EXPECT_EQ(list.scrollWidth(), widest());
  while (list.count() > 0) {
    list.deleteItem(list.count() - 1);
    EXPECT_EQ(list.scrollWidth(), widest()) << list.count() << " left";
  }
}

TEST_F(AddressList, DragSelectsTheRange) {
  QTest::mousePress(list.viewport(), Qt::LeftButton, {}, centreOf(1));
  QMouseEvent move(QEvent::MouseMove, centreOf(4), list.viewport()->mapToGlobal(centreOf(4)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list.viewport(), &move);
  QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, centreOf(4));
  EXPECT_EQ(list.selectedCount(), 4);
  EXPECT_TRUE(list.isSelected(1));
  EXPECT_TRUE(list.isSelected(4));
}

TEST_F(AddressList, ScrollsSidewaysByWholeColumns) {
  const auto columnsToReach = [this](int inView) {
    const int rows = list.viewport()->height() / list.rowHeight();
    return std::max(0, (30 + rows - 1) / rows - inView);
  };
  ASSERT_GT(columnsToReach(2), 0);
  EXPECT_EQ(list.horizontalScrollBar()->maximum(), columnsToReach(2));
  EXPECT_EQ(list.horizontalScrollBar()->pageStep(), 2);
  list.setColumns(3);
  EXPECT_EQ(list.horizontalScrollBar()->maximum(), columnsToReach(3));
  list.horizontalScrollBar()->setValue(1);
  EXPECT_EQ(list.indexAt(QPoint(1, 1)), list.viewport()->height() / list.rowHeight());
}

// A fixed font keeps the widths the same on every machine.
QFont testFont(int pixels) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixels);
  return font;
}

std::vector<QString> sampleTexts() {
  std::mt19937 random(7);
  const QString letters = QString::fromLatin1(
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:/._-?=&%~;,'\"+!@#$ "
      "\xe9\xe8\xfc\xdf\xf1\xc5\xa9");
  std::vector<QString> texts = {"", "X", "http://www.example.com/AVATAR/Toyota", "fi fl ffi"};
  for (int i = 0; i < 300; ++i) {
    QString text = "http://";
    const int length = 1 + static_cast<int>(random() % 80);
    for (int j = 0; j < length; ++j)
      text += letters.at(static_cast<int>(random() % letters.size()));
    texts.push_back(text);
  }
  return texts;
}

TEST(ItemWidth, EqualsTheFontMetricsOfTheEntryFollowedByX) {
  for (const int pixels : {11, 13, 17}) {
    WideListBox horz;
    horz.setFont(testFont(pixels));
    Collation collation{""};
    AddressListBox tabs(collation);
    tabs.setFont(testFont(pixels));
    const QFontMetrics metrics(horz.font());
    for (const QString& text : sampleTexts()) {
      EXPECT_EQ(horz.itemTextWidth(text), metrics.horizontalAdvance(text + "X"))
          << text.toStdString();
      EXPECT_EQ(tabs.itemTextWidth(text),
                metrics.horizontalAdvance("X") + metrics.horizontalAdvance(text))
          << text.toStdString();
    }
  }
}

TEST(ScrollWidth, FollowsAddsDeletesClearAndFontWithATestFont) {
  Collation collation{""};
  AddressListBox list(collation);
  list.setFont(testFont(13));
  const auto width = [&list](const char* text) {
    const QFontMetrics metrics(list.font());
    return metrics.horizontalAdvance("X") + metrics.horizontalAdvance(text);
  };
  list.addSorted("http://mid.example/page");
  EXPECT_EQ(list.scrollWidth(), width("http://mid.example/page"));
  list.addSorted("http://a");
  EXPECT_EQ(list.scrollWidth(), width("http://mid.example/page"));
  list.addSorted("http://widest.example/a/long/path/to/a/page.html");
  EXPECT_EQ(list.scrollWidth(), width("http://widest.example/a/long/path/to/a/page.html"));
  const auto removeEntry = [&list](int index) {
    std::vector<char> doomed(static_cast<std::size_t>(list.count()), 0);
    doomed[static_cast<std::size_t>(index)] = 1;
    list.removeMarked(doomed);
  };
  removeEntry(list.indexOf("http://widest.example/a/long/path/to/a/page.html"));
  EXPECT_EQ(list.scrollWidth(), width("http://mid.example/page"));
  list.setFont(testFont(20));
  EXPECT_EQ(list.scrollWidth(), width("http://mid.example/page"));
  removeEntry(0);
  removeEntry(0);
  EXPECT_EQ(list.scrollWidth(), 0);
  list.addSorted("http://again.example");
  list.clear();
  EXPECT_EQ(list.scrollWidth(), 0);
}

TEST(ScrollWidth, TheFileScanListScrollsSidewaysToItsWidestEntry) {
  WideListBox list;
  list.setFont(testFont(13));
  list.resize(120, 100);
  list.show();
  const QString wide = "/a/much/longer/path/to/a/file/that/needs/scrolling.txt + Plus ";
  list.addItems({"/b + Plus ", wide});
  const int viewport = list.viewport()->width();
  EXPECT_EQ(list.horizontalScrollBar()->maximum(), list.itemTextWidth(wide) - viewport);
  list.setItem(1, "/c + Plus ");
  EXPECT_EQ(list.scrollWidth(), list.itemTextWidth("/b + Plus "));
}

// The list sets no tab stops of its own: a tab goes on to the next multiple of
// eight average characters, in measuring as in drawing.
TEST(TabStops, TabsAreExpandedToEveryEightAverageCharacters) {
  Collation collation{""};
  AddressListBox list(collation);
  list.setFont(testFont(13));
  const QFontMetrics metrics(list.font());
  const int stop = 8 * metrics.averageCharWidth();
  list.addSorted("http:a\tb");
  const int beforeTab = metrics.horizontalAdvance("http:a");
  const int tabbed = (beforeTab / stop + 1) * stop;
  EXPECT_EQ(list.scrollWidth(),
            metrics.horizontalAdvance("X") + tabbed + metrics.horizontalAdvance("b"));
  list.addSorted("http:\t\tlonger");
  const int twoTabs = (metrics.horizontalAdvance("http:") / stop + 2) * stop;
  EXPECT_EQ(
      list.scrollWidth(),
      std::max(metrics.horizontalAdvance("X") + tabbed + metrics.horizontalAdvance("b"),
               metrics.horizontalAdvance("X") + twoTabs + metrics.horizontalAdvance("longer")));
}

TEST(FileScanList, SingleSelection) {
  WideListBox list;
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
}  // namespace tamberlin::ui
