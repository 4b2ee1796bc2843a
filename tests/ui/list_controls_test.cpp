// The two list controls: selection by mouse and keyboard, the sorted store of
// the address list, and the horizontal scrolling width.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <array>
#include <random>

#include "core/collation.h"
#include "ui/widgets/address_list_model.h"
#include "ui/widgets/address_list_view.h"
#include "ui/widgets/file_scan_list_model.h"
#include "ui/widgets/list_selection.h"
#include "ui/widgets/row_selection_model.h"
#include "ui/widgets/wide_list_view.h"

namespace tamberlin::ui {
namespace {

// Drives two list views through synthesized mouse and key events and model changes, then compares
// their selections, texts, scroll bars and scroll widths with worked-out values. The address
// fixture shows thirty sorted entries in two columns, so an index can be turned into a point to
// click; the second fixture puts a plain view over the file scan entries. Qt lays rows out from
// its event loop, so events are processed after entries or sizes change and before a click or a
// scroll bar reading depends on them. Tests of exact widths build their lists with a fixed font.
struct AddressList : ::testing::Test {
  // Members are constructed from top to bottom, and the initialisers of the model and the list use
  // the member above them. Destruction runs the other way, so the view goes before the model it
  // shows.
  Collation collation{""};
  AddressListModel model{collation};
  AddressListView list{model};
  void SetUp() override {
    // Room for ten rows above the sideways scroll bar.
    list.resize(400, 10 * list.rowHeight() + 1 + 2 * list.frameWidth() +
                         list.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    list.setColumns(2);
    list.show();
    // The names run from site100 to site129. With three digits throughout, text order is number
    // order, so entry i lands at index i and the tests can treat the two as the same.
    for (int i = 0; i < 30; ++i)
      model.addSorted("http://site" + std::to_string(100 + i) + ".example");
    QApplication::processEvents();  // Qt lays the rows out from its event loop
  }
  // The columns fill downwards. With ten rows, index 12 is column 12 / 10 = 1 and row 12 % 10 = 2,
  // a point 20 pixels into the second column. This holds only while the list is not scrolled and
  // the index lies in the two columns in view.
  QPoint centreOf(int index) {
    // Ten rows per column, two columns of 200 pixels.
    const int rows = list.viewport()->height() / list.rowHeight();
    return QPoint((index / rows) * (list.viewport()->width() / 2) + 20,
                  (index % rows) * list.rowHeight() + list.rowHeight() / 2);
  }
};

TEST_F(AddressList, SortedWithoutDuplicatesIgnoringCase) {
  // A refused duplicate returns -1 and leaves the count at 30; an accepted entry returns the index
  // where it went in. That is why the count below is 31 after two calls.
  EXPECT_EQ(model.addSorted("HTTP://SITE100.EXAMPLE"), -1);
  EXPECT_EQ(model.addSorted("http://a.example"), 0);
  EXPECT_EQ(list.count(), 31);
  EXPECT_EQ(model.indexOf("HTTP://A.EXAMPLE"), 0);
  // The entry at row 1 keeps its first spelling, so the refused capitals did not overwrite it.
  EXPECT_EQ(model.text(1), "http://site100.example");
}

TEST_F(AddressList, MouseSelectsClickCtrlShiftAndReportsUserChanges) {
  QSignalSpy changes(&list, &WideListView::userSelectionChanged);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(2));
  EXPECT_EQ(list.selectedCount(), 1);
  EXPECT_TRUE(list.isSelected(2));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(12));
  EXPECT_EQ(list.selectedCount(), 2);
  // The Ctrl+click before this moved the start of the range to 12. Shift therefore selects 12 to
  // 15, four entries, and drops entry 2, which plain Ctrl+click had kept.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ShiftModifier, centreOf(15));
  EXPECT_EQ(list.selectedCount(), 4);  // 12 to 15
  EXPECT_FALSE(list.isSelected(2));
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(5));
  EXPECT_EQ(list.selectedCount(), 1);
  EXPECT_EQ(changes.count(), 4);

  // Changes made by the program must not raise the user signal. These lines select everything and
  // then invert it, which leaves nothing selected, while the count stays at the four clicks above.
  list.setSelected(7, true);
  for (int i = 0; i < list.count(); ++i) list.setSelected(i, true);
  for (int i = 0; i < list.count(); ++i) list.setSelected(i, !list.isSelected(i));
  EXPECT_EQ(changes.count(), 4);
  EXPECT_EQ(list.selectedCount(), 0);
}

// The runs a command sets are what Qt holds too: a screen reader reads them
// back, and the user's next click or an added entry starts from them.
TEST_F(AddressList, ReplacedSelectionIsQtsSelectionAndFollowsLaterChanges) {
  // A run is a first and a last row, both included, so these three hold 1 + 3 + 1 = 5 entries.
  list.replaceSelection({{0, 0}, {2, 4}, {29, 29}});
  EXPECT_EQ(list.selectedCount(), 5);
  EXPECT_EQ(list.rowSelection().runs(), (RowRuns{{0, 0}, {2, 4}, {29, 29}}));
  // Taking row 3 out of the run 2 to 4 splits it into two runs of one row.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(3));
  EXPECT_EQ(list.selectedRuns(), (RowRuns{{0, 0}, {2, 2}, {4, 4}, {29, 29}}));
  // The new entry sorts to row 0, so the selected rows all move down by one and the same entries
  // stay selected.
  model.addSorted("http://a.example");  // before every row
  EXPECT_EQ(list.selectedRuns(), (RowRuns{{1, 1}, {3, 3}, {5, 5}, {30, 30}}));
  list.replaceSelection({});
  EXPECT_EQ(list.selectedCount(), 0);
  EXPECT_TRUE(list.rowSelection().runs().empty());
}

TEST_F(AddressList, KeyboardMovesAndExtends) {
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(0));
  // Row 0 is the fixed end of the range after the click; two steps down give rows 0 to 2.
  QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(&list, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(list.selectedCount(), 3);
  // The current row is 2, and one column to the right is ten rows on, so 12. Without Shift the
  // selection shrinks to that entry.
  QTest::keyClick(&list, Qt::Key_Right);  // the next column
  EXPECT_EQ(list.currentIndex().row(), 12);
  EXPECT_EQ(list.selectedCount(), 1);
  QTest::keyClick(&list, Qt::Key_End);
  EXPECT_EQ(list.currentIndex().row(), 29);
  // End left both the current row and the start of the range at 29, so Shift+Home covers all
  // thirty. Space then takes one entry off again.
  QTest::keyClick(&list, Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(list.selectedCount(), 30);
  QTest::keyClick(&list, Qt::Key_Space);
  EXPECT_EQ(list.selectedCount(), 29);
}

TEST_F(AddressList, ReplaceAllSelectsNothing) {
  // Everything is selected first, so that a selection surviving the replacement would show in the
  // count.
  for (int i = 0; i < list.count(); ++i) list.setSelected(i, true);
  SortedStringList fresh(collation);
  // Added in reverse order, to show that the replacing list sorts as it is filled. It is moved
  // into the model below and not read afterwards.
  fresh.add("ftp://b.example");
  fresh.add("ftp://a.example");
  model.replaceAll(std::move(fresh));
  EXPECT_EQ(list.count(), 2);
  EXPECT_EQ(list.selectedCount(), 0);
  EXPECT_EQ(model.text(0), "ftp://a.example");
}

// The file scan list's view over its own entries.
struct FileScanListView : ::testing::Test {
  FileScanListModel entries;
  WideListView list;
  // The model is attached while still empty, so the scroll width has to follow each later change
  // of the entries.
  void SetUp() override { list.setModel(&entries); }
};

TEST_F(FileScanListView, ScrollWidthFollowsTheWidestEntry) {
  // The X is part of one measured string rather than a width added afterwards, so kerning between
  // the last character and the X counts.
  const auto width = [this](const QString& text) {
    return list.fontMetrics().horizontalAdvance(text + "X");
  };
  entries.append({"/a/short + Plus "});
  EXPECT_EQ(list.scrollWidth(), width("/a/short + Plus "));
  entries.append({"/a/much/longer/path/to/a/file.txt + Plus ", "/b + Plus "});
  EXPECT_EQ(list.scrollWidth(), width("/a/much/longer/path/to/a/file.txt + Plus "));
  // This overwrites the widest entry, so the width must fall back to the next widest, entry 0.
  // Once that is removed too, /c and /b remain, and the larger of the two is expected since the
  // font decides which it is.
  entries.setEntry(1, "/c + Plus ");
  EXPECT_EQ(list.scrollWidth(), width("/a/short + Plus "));
  entries.removeEntry(0);
  EXPECT_EQ(list.scrollWidth(), std::max(width("/c + Plus "), width("/b + Plus ")));
  entries.clear();
  EXPECT_EQ(list.scrollWidth(), 0);
}

// Entries as wide as one another: removing or narrowing one of the widest
// keeps the width while another is as wide, and narrows it with the last.
TEST_F(FileScanListView, ScrollWidthFollowsTheWidestEntryThroughTies) {
  // Measures all entries anew, giving 0 for none, so the expected width does not depend on how the
  // list keeps track of its own.
  const auto widest = [this] {
    int width = 0;
    for (int i = 0; i < entries.count(); ++i)
      width = std::max(width, list.itemTextWidth(entries.entry(i)));
    return width;
  };
  // The three /long/ entries tie where the font gives its digits one width; the others are
  // narrower.
  entries.append({"/a/1 + Plus ", "/long/9 + Plus ", "/b/2 + Plus ", "/long/8 + Plus ",
                  "/long/7 + Plus ", "/c + Plus "});
  // Entry 1 becomes the widest alone, and the next change brings it back to the tie. Entry 3 then
  // leaves the tie, with entries 1 and 4 still holding the width.
  entries.setEntry(1, "/long/9 + Plus  - Scan Completed");
  EXPECT_EQ(list.scrollWidth(), widest());
  entries.setEntry(1, "/long/9 + Plus ");
  EXPECT_EQ(list.scrollWidth(), widest());
  entries.setEntry(3, "/d + Plus ");
  EXPECT_EQ(list.scrollWidth(), widest());
  // Removing from the end takes entry 4 while entry 1 is still as wide, and later entry 1 itself,
  // when the width must drop to that of entry 0. The last turn checks that an empty list gives 0.
  while (entries.count() > 0) {
    entries.removeEntry(entries.count() - 1);
    EXPECT_EQ(list.scrollWidth(), widest()) << entries.count() << " left";
  }
}

TEST_F(AddressList, DragSelectsTheRange) {
  QTest::mousePress(list.viewport(), Qt::LeftButton, {}, centreOf(1));
  // A move during a drag names no button as its cause but reports the left one as held. sendEvent
  // delivers it before returning, so the list has seen it when the release comes.
  QMouseEvent move(QEvent::MouseMove, centreOf(4), list.viewport()->mapToGlobal(centreOf(4)),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(list.viewport(), &move);
  QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, centreOf(4));
  EXPECT_EQ(list.selectedCount(), 4);
  EXPECT_TRUE(list.isSelected(1));
  EXPECT_TRUE(list.isSelected(4));
}

// A Ctrl+drag deselects what it passes when it starts on a selected entry,
// and selects when it starts on an unselected one, whatever lies between.
TEST_F(AddressList, CtrlDragTakesItsCommandFromTheEntryItStartsOn) {
  const auto ctrlDrag = [this](int from, int to) {
    QTest::mousePress(list.viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(from));
    QMouseEvent move(QEvent::MouseMove, centreOf(to), list.viewport()->mapToGlobal(centreOf(to)),
                     Qt::NoButton, Qt::LeftButton, Qt::ControlModifier);
    QApplication::sendEvent(list.viewport(), &move);
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, Qt::ControlModifier, centreOf(to));
  };
  list.replaceSelection({{2, 3}, {6, 6}});
  // Entry 2 is selected, so the drag deselects 2 to 4. Entry 4 was not selected and stays so;
  // toggling each entry would have selected it.
  ctrlDrag(2, 4);
  EXPECT_EQ(list.selectedRuns(), (RowRuns{{6, 6}}));
  // Entry 5 is not selected, so the drag selects 5 to 7, and entry 6 stays selected instead of
  // being toggled off.
  ctrlDrag(5, 7);
  EXPECT_EQ(list.selectedRuns(), (RowRuns{{5, 7}}));
}

// Ctrl+Shift+click adds the entries from the current one to the clicked one to
// what a command selected, rather than replacing it.
TEST_F(AddressList, CtrlShiftClickAddsToTheSelectionACommandSet) {
  // NoUpdate moves the current entry to 5 without selecting it. The range to the click therefore
  // starts at 5, an entry outside both runs set next.
  list.selectionModel()->setCurrentIndex(model.index(5, 0), QItemSelectionModel::NoUpdate);
  list.replaceSelection({{0, 0}, {20, 21}});
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier,
                    centreOf(7));
  EXPECT_EQ(list.selectedRuns(), (RowRuns{{0, 0}, {5, 7}, {20, 21}}));
}

// A click on one of several selected entries selects it alone, once released.
TEST_F(AddressList, ClickOnASelectedEntrySelectsItAlone) {
  QSignalSpy changes(&list, &WideListView::userSelectionChanged);
  list.replaceSelection({{2, 5}});
  // The press leaves rows 2 to 5 selected, and the release narrows them to row 3. The whole click
  // counts as one user change.
  QTest::mousePress(list.viewport(), Qt::LeftButton, {}, centreOf(3));
  EXPECT_EQ(list.selectedCount(), 4);
  QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, centreOf(3));
  EXPECT_EQ(list.selectedRuns(), (RowRuns{{3, 3}}));
  EXPECT_EQ(changes.count(), 1);
}

TEST_F(AddressList, ScrollsSidewaysByWholeColumns) {
  // Nine rows, so that three columns still leave one to scroll to.
  list.resize(400, 9 * list.rowHeight() + 1 + 2 * list.frameWidth() +
                       list.style()->pixelMetric(QStyle::PM_ScrollBarExtent));
  QApplication::processEvents();
  // Rounds the number of columns up and takes off those in view. With nine rows, 30 entries need
  // (30 + 8) / 9 = 4 columns, so 2 are left to reach with two in view and 1 with three.
  const auto columnsToReach = [this](int inView) {
    const int rows = list.viewport()->height() / list.rowHeight();
    return std::max(0, (30 + rows - 1) / rows - inView);
  };
  ASSERT_GT(columnsToReach(2), 0);
  EXPECT_EQ(list.horizontalScrollBar()->maximum(), columnsToReach(2));
  EXPECT_EQ(list.horizontalScrollBar()->pageStep(), 2);
  list.setColumns(3);
  QApplication::processEvents();
  EXPECT_EQ(list.horizontalScrollBar()->maximum(), columnsToReach(3));
  // The bar counts columns, not pixels, so the value 1 puts the second column at the left edge,
  // and its top entry has the index of one full column of rows.
  list.horizontalScrollBar()->setValue(1);
  EXPECT_EQ(list.indexAt(QPoint(1, 1)).row(), list.viewport()->height() / list.rowHeight());
}

// A fixed font keeps the widths the same on every machine.
QFont testFont(int pixels) {
  QFont font(QStringLiteral("DejaVu Sans"));
  // A size in pixels does not depend on the screen's resolution, as one in points would.
  font.setPixelSize(pixels);
  return font;
}

std::vector<QString> sampleTexts() {
  // The fixed seed and the plain remainder give the same texts on every run and with every
  // standard library; the library's distributions are not bound to agree.
  std::mt19937 random(7);
  const QString letters = QString::fromLatin1(
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:/._-?=&%~;,'\"+!@#$ "
      "\xe9\xe8\xfc\xdf\xf1\xc5\xa9");
  // The fixed texts bring in the empty string, the X itself, and letter pairs that fonts tend to
  // kern or join.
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
    WideListView horz;
    horz.setFont(testFont(pixels));
    Collation collation{""};
    AddressListModel addresses(collation);
    AddressListView tabs(addresses);
    tabs.setFont(testFont(pixels));
    const QFontMetrics metrics(horz.font());
    for (const QString& text : sampleTexts()) {
      // The plain list measures text and X as one string, while the address list adds two separate
      // widths. The results may differ by the kerning at the joint, so the two formulas must not
      // be exchanged.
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
  AddressListModel model(collation);
  AddressListView list(model);
  list.setFont(testFont(13));
  // The font is read at each call, so the expected width follows the change of font further down.
  const auto width = [&list](const char* text) {
    const QFontMetrics metrics(list.font());
    return metrics.horizontalAdvance("X") + metrics.horizontalAdvance(text);
  };
  model.addSorted("http://mid.example/page");
  EXPECT_EQ(list.scrollWidth(), width("http://mid.example/page"));
  model.addSorted("http://a");
  EXPECT_EQ(list.scrollWidth(), width("http://mid.example/page"));
  model.addSorted("http://widest.example/a/long/path/to/a/page.html");
  EXPECT_EQ(list.scrollWidth(), width("http://widest.example/a/long/path/to/a/page.html"));
  // The model takes one flag for each row, so the vector must be as long as the list. The index
  // must be a found one: -1 would become a huge position.
  const auto removeEntry = [&model](int index) {
    std::vector<char> doomed(static_cast<std::size_t>(model.count()), 0);
    doomed[static_cast<std::size_t>(index)] = 1;
    model.removeMarked(doomed);
  };
  removeEntry(model.indexOf("http://widest.example/a/long/path/to/a/page.html"));
  EXPECT_EQ(list.scrollWidth(), width("http://mid.example/page"));
  list.setFont(testFont(20));
  EXPECT_EQ(list.scrollWidth(), width("http://mid.example/page"));
  // Two entries are left, and the second moves up to row 0 when the first goes, so the same index
  // empties the list.
  removeEntry(0);
  removeEntry(0);
  EXPECT_EQ(list.scrollWidth(), 0);
  model.addSorted("http://again.example");
  model.clear();
  EXPECT_EQ(list.scrollWidth(), 0);
}

TEST_F(FileScanListView, ScrollsSidewaysToItsWidestEntry) {
  list.setFont(testFont(13));
  list.resize(120, 100);
  list.show();
  const QString wide = "/a/much/longer/path/to/a/file/that/needs/scrolling.txt + Plus ";
  entries.append({"/b + Plus ", wide});
  QApplication::processEvents();
  const int viewport = list.viewport()->width();
  // The bar moves by pixels here, and its maximum is the part of the widest entry that does not
  // fit. The viewport is measured after layout, once the scroll bars have taken their room.
  EXPECT_EQ(list.horizontalScrollBar()->maximum(), list.itemTextWidth(wide) - viewport);
  entries.setEntry(1, "/c + Plus ");
  // Expecting the width of /b relies on it being no narrower than /c in the test font.
  EXPECT_EQ(list.scrollWidth(), list.itemTextWidth("/b + Plus "));
}

// The list sets no tab stops of its own: a tab goes on to the next multiple of
// eight average characters, in measuring as in drawing.
TEST(TabStops, TabsAreExpandedToEveryEightAverageCharacters) {
  Collation collation{""};
  AddressListModel model(collation);
  AddressListView list(model);
  list.setFont(testFont(13));
  const QFontMetrics metrics(list.font());
  const int stop = 8 * metrics.averageCharWidth();
  model.addSorted("http:a\tb");
  const int beforeTab = metrics.horizontalAdvance("http:a");
  // A tab always moves on: with stops every 56 pixels, text ending at 40 continues at 56, and text
  // ending exactly at 56 continues at 112. Stops count from the start of the text, so the width of
  // the X is added outside.
  const int tabbed = (beforeTab / stop + 1) * stop;
  EXPECT_EQ(list.scrollWidth(),
            metrics.horizontalAdvance("X") + tabbed + metrics.horizontalAdvance("b"));
  model.addSorted("http:\t\tlonger");
  // The first tab reaches the next stop and the second goes one whole stop further, hence + 2.
  const int twoTabs = (metrics.horizontalAdvance("http:") / stop + 2) * stop;
  EXPECT_EQ(
      list.scrollWidth(),
      std::max(metrics.horizontalAdvance("X") + tabbed + metrics.horizontalAdvance("b"),
               metrics.horizontalAdvance("X") + twoTabs + metrics.horizontalAdvance("longer")));
}

TEST_F(FileScanListView, SingleSelection) {
  list.resize(300, 100);
  list.show();
  entries.append({"one", "two", "three"});
  QApplication::processEvents();
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier,
                    QPoint(10, list.rowHeight() / 2));
  // The point is the middle of the second row. In a list of single selection Ctrl+click moves the
  // selection there instead of adding to it.
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier,
                    QPoint(10, list.rowHeight() * 3 / 2));
  EXPECT_EQ(list.selectedCount(), 1);
  EXPECT_TRUE(list.isSelected(1));
}

// As in any Qt list of single selection, Ctrl+click on the selected entry
// deselects it; a click selects it again.
TEST_F(FileScanListView, CtrlClickOnTheSelectedEntryDeselectsIt) {
  list.resize(300, 100);
  list.show();
  entries.append({"one", "two", "three"});
  QApplication::processEvents();
  const QPoint second(10, list.rowHeight() * 3 / 2);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, second);
  EXPECT_EQ(list.selectedCount(), 0);
  QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, second);
  EXPECT_TRUE(list.isSelected(1));
}

}  // namespace
}  // namespace tamberlin::ui
