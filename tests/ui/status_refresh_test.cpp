// The status line and the enabled state of the list commands after a refresh.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QToolButton>

#include "window_fixture.h"

namespace tamberlin::ui {
namespace {

// An action by its name, or a toolbar button by its name ending in "Button":
// whether the user could use it, the wait state aside.
bool enabled(WindowFixture& window, const QString& name) {
  if (name.endsWith("Button")) {
    return childNamed<QToolButton>(window.toolbar(), name.toLatin1().constData())
        .isEnabledTo(&window.toolbar());
  }
  return window.enabled(name.toLatin1().constData());
}

// The groups the refresh enables: the list group needs entries, the selection
// and copy groups need selected entries; the Save As submenus follow the list
// and the selection, and their four items are always enabled.
const QStringList kListGroup = {"selectContaining", "selectAll",
                                "invertSelection",  "selectContainingButton",
                                "selectAllButton",  "invertSelectionButton",
                                "saveListAs"};
const QStringList kSelectionGroup = {"saveSelectedAs",        "deleteSelection",  "selectNone",
                                     "deleteSelectionButton", "selectNoneButton", "copySelection",
                                     "copySelectionButton"};
const QStringList kAlwaysEnabled = {
    "saveListAsText", "saveListAsWebPage", "saveSelectionAsText", "saveSelectionAsWebPage",
    "addFiles",       "addRemoveFiles",    "scanFiles",           "clearFileScanList",
    "addFilesButton", "scanFilesButton",   "addAddress",          "editPreferences",
    "showHelpTopics", "showAbout",         "exitProgram"};

struct Case {
  const char* label;
  std::vector<std::string> entries;
  std::vector<int> selected;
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
    MainWindow& form = window.open();
    form.setWindowTitle("something else");
    window.fill(c.entries, c.selected);
    EXPECT_EQ(window.countsLine(), c.status) << c.label;
    EXPECT_EQ(form.windowTitle(), "Tamberlin ") << c.label;
    EXPECT_EQ(window.barText("fileScanLabel"), "File Scan List") << c.label;
    for (const QString& name : kListGroup) {
      EXPECT_EQ(enabled(window, name), c.listGroup) << c.label << name.toStdString();
    }
    for (const QString& name : kSelectionGroup) {
      EXPECT_EQ(enabled(window, name), c.selectionGroup) << c.label << name.toStdString();
    }
    for (const QString& name : kAlwaysEnabled) {
      EXPECT_TRUE(enabled(window, name)) << c.label << name.toStdString();
    }
  }
}

TEST(StatusRefresh, FilesSavedShowsAfterTwoBlanks) {
  WindowFixture window;
  window.store.set("Listmax", "100");
  window.store.set("Autosave", "Yes");
  window.open();
  window.add({window.file("a.txt", numberedAddresses(0, 250))});
  window.scan();
  EXPECT_TRUE(window.countsLine().endsWith("   Files Saved:  2"));
}

// A user click in the list refreshes at once; a program change does not.
TEST(StatusRefresh, UserSelectionRefreshesProgramSelectionDoesNot) {
  WindowFixture window;
  window.open();
  window.fill({"http://a.example", "http://b.example"});
  window.addressList().setSelected(0, true);
  EXPECT_EQ(window.shownSelected(), 0);
  EXPECT_FALSE(enabled(window, "copySelection"));

  emit window.addressList().userSelectionChanged();
  EXPECT_EQ(window.shownSelected(), 1);
  EXPECT_TRUE(enabled(window, "copySelection"));
  EXPECT_TRUE(enabled(window, "copySelectionButton"));
}

// The wait state disables the toolbar as a whole but leaves each button's own
// state; wait states do not nest.
TEST(StatusRefresh, WaitStateKeepsTheButtonsOwnState) {
  WindowFixture window;
  window.open();
  bool toolbarWhileWaiting = true;
  bool addWhileWaiting = false;
  bool findWhileWaiting = true;
  window.dialogs.whileOpen = [&] {
    toolbarWhileWaiting = window.toolbar().isEnabled();
    addWhileWaiting = enabled(window, "addFilesButton");
    findWhileWaiting = enabled(window, "selectContainingButton");
  };
  window.trigger("addFiles");
  EXPECT_FALSE(toolbarWhileWaiting);
  EXPECT_TRUE(addWhileWaiting);
  EXPECT_FALSE(findWhileWaiting);
  EXPECT_TRUE(window.toolbar().isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(enabled(window, "selectContainingButton"));
  EXPECT_TRUE(enabled(window, "addFilesButton"));
}

}  // namespace
}  // namespace tamberlin::ui
