// The status line and the enabled state of the list commands after a refresh.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QToolButton>

#include "ui/main/TStatusBar.h"
#include "window_fixture.h"

namespace {

bool enabled(TForm1& form, const char* name) {
  QObject* control = form.control(name);
  if (auto* action = qobject_cast<QAction*>(control)) return action->isEnabled();
  if (auto* widget = qobject_cast<QWidget*>(control)) return widget->isEnabledTo(form.Panel1);
  ADD_FAILURE() << "no control " << name;
  return false;
}

const char* const kListGroup[] = {"SpeedButton6",     "SpeedButton7", "SpeedButton8", "FindText1",
                                  "InvertSelection3", "SelectAll3",   "SaveAs1"};
const char* const kSelectionGroup[] = {"SaveSelectedAs1", "Delete1",       "ClearSelection1",
                                       "SpeedButton9",    "SpeedButton10", "Copy1",
                                       "SpeedButton5"};
const char* const kAlwaysEnabled[] = {
    "DelimitedText1", "HTML2",        "DelimitedText2", "WebPage1",    "AddtoList1", "Scan1",
    "SpeedButton1",   "SpeedButton3", "AddaEntry1",     "HelpTopics1", "About1",     "Exit1"};

struct Case {
  const char* label;
  std::initializer_list<const char*> entries;
  std::initializer_list<int> selected;
  bool listGroup;
  bool selectionGroup;
  const char* status;
};

TEST(StatusRefresh, EnablingFollowsTheListAndItsSelection) {
  const Case cases[] = {
      {"empty", {}, {}, false, false, "Addresses Displayed: 0   Selected: 0   Files Saved:  0"},
      {"nothing selected",
       {"http://b.example", "http://a.example"},
       {},
       true,
       false,
       "Addresses Displayed: 2   Selected: 0   Files Saved:  0"},
      {"one selected",
       {"http://b.example", "http://a.example"},
       {1},
       true,
       true,
       "Addresses Displayed: 2   Selected: 1   Files Saved:  0"},
  };
  for (const Case& c : cases) {
    WindowFixture window;
    TForm1& form = window.open();
    window.fillList(c.entries, c.selected);
    form.setWindowTitle("something else");
    form.Displaystatus();
    EXPECT_EQ(form.StatusBar1->panelText(), c.status) << c.label;
    EXPECT_EQ(form.windowTitle(), "Tamberlin ") << c.label;
    EXPECT_EQ(form.StatusBar2->panelText(), "File Scan List") << c.label;
    for (const char* name : kListGroup)
      EXPECT_EQ(enabled(form, name), c.listGroup) << c.label << name;
    for (const char* name : kSelectionGroup) {
      EXPECT_EQ(enabled(form, name), c.selectionGroup) << c.label << name;
    }
    for (const char* name : kAlwaysEnabled) EXPECT_TRUE(enabled(form, name)) << c.label << name;
  }
}

TEST(StatusRefresh, FilesSavedShowsAfterTwoBlanks) {
  WindowFixture window;
  TForm1& form = window.open();
  form.overflowFilesSaved = 2;
  form.Displaystatus();
  EXPECT_TRUE(form.StatusBar1->panelText().endsWith("   Files Saved:  2"));
}

// A user click in the list refreshes at once; a program change does not.
TEST(StatusRefresh, UserSelectionRefreshesProgramSelectionDoesNot) {
  WindowFixture window;
  TForm1& form = window.open();
  window.fillList({"http://a.example", "http://b.example"}, {});
  form.Displaystatus();
  form.listbox1->setSelected(0, true);
  EXPECT_EQ(form.selectedCount, 0);
  EXPECT_FALSE(enabled(form, "Copy1"));

  emit form.listbox1->userSelectionChanged();
  EXPECT_EQ(form.selectedCount, 1);
  EXPECT_TRUE(enabled(form, "Copy1"));
  EXPECT_TRUE(enabled(form, "SpeedButton5"));
}

// The wait state disables the toolbar as a whole but leaves each button's own state.
TEST(StatusRefresh, WaitStateKeepsTheButtonsOwnState) {
  WindowFixture window;
  TForm1& form = window.open();
  form.beginWait();
  form.beginWait();
  EXPECT_FALSE(form.Panel1->isEnabled());
  EXPECT_NE(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(enabled(form, "SpeedButton1"));
  EXPECT_FALSE(enabled(form, "SpeedButton6"));
  form.endWait();
  EXPECT_TRUE(form.Panel1->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(form.control("SpeedButton6")->property("enabled").toBool());
  EXPECT_TRUE(form.control("SpeedButton1")->property("enabled").toBool());
}

}  // namespace
