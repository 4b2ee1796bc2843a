// The menus, shortcuts and toolbar as the user meets them: one action per
// command, shown by its menu item and its toolbar button alike.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "window_fixture.h"

namespace tamberlin::ui {
namespace {

// One line per entry: "caption|shortcut|name", "-" for a separator, and the
// entries of a submenu indented by two blanks.
QStringList describe(const QMenu* menu, const QString& indent = QString()) {
  QStringList lines;
  for (QAction* action : menu->actions()) {
    if (action->isSeparator()) {
      lines << indent + "-";
      continue;
    }
    // QKeySequence::toString() gives the portable form by default, so texts such as "Ctrl+R" and
    // "Del" stay the same whatever the platform or language. An action without a shortcut leaves
    // the middle field empty, as in "E&xit||exitProgram".
    lines << indent + action->text() + "|" + action->shortcut().toString() + "|" +
                 action->objectName();
    // Appends the submenu's lines right after its own entry. Each level adds two blanks, so
    // "saveListAsText" comes out as "  D&elimited Text...||saveListAsText".
    if (action->menu()) lines << describe(action->menu(), indent + "  ");
  }
  return lines;
}

TEST(CommandTable, MenusInOrderWithCaptionsShortcutsAndNames) {
  WindowFixture window;
  MainWindow& form = window.open();
  QStringList bar;
  for (QAction* action : form.menuBar()->actions()) bar << action->text();
  EXPECT_EQ(bar, QStringList({"&File", "&Edit", "&Help"}));

  QList<QMenu*> menus;
  for (QAction* action : form.menuBar()->actions()) menus << action->menu();
  // The menus are read by index below, so a wrong number has to stop the test here.
  ASSERT_EQ(menus.size(), 3);
  EXPECT_EQ(describe(menus[0]), QStringList({
                                    "&Add Files...|Ctrl+R|addFiles",
                                    "&Remove Files...|Ctrl+O|addRemoveFiles",
                                    "&Scan Files|Ctrl+D|scanFiles",
                                    "&Clear File List||clearFileScanList",
                                    "-",
                                    "Save &List As||saveListAs",
                                    "  D&elimited Text...||saveListAsText",
                                    "  &Web Page...||saveListAsWebPage",
                                    "Sa&ve Selected As||saveSelectedAs",
                                    "  &Delimited Text...||saveSelectionAsText",
                                    "  &Web Page...||saveSelectionAsWebPage",
                                    "-",
                                    "&Preferences...||editPreferences",
                                    "-",
                                    "E&xit||exitProgram",
                                }));
  // The comparison is exact, blanks included: the two blanks inside "&Add  Address... " and the
  // blanks at the end of it and of "C&opy " are part of the captions and must not be tidied away.
  EXPECT_EQ(describe(menus[1]), QStringList({
                                    "&Add  Address... ||addAddress",
                                    "-",
                                    "C&opy |Ctrl+C|copySelection",
                                    "&Find...|Ctrl+F|selectContaining",
                                    "&Delete|Del|deleteSelection",
                                    "-",
                                    "Select &None||selectNone",
                                    "&Invert Selection|Ctrl+I|invertSelection",
                                    "-",
                                    "&Select All|Ctrl+A|selectAll",
                                }));
  EXPECT_EQ(describe(menus[2]),
            QStringList({"H&elp Topics...||showHelpTopics", "-", "&About||showAbout"}));
}

TEST(CommandTable, ToolbarButtonsLeftToRightShowTheirCommandsActions) {
  WindowFixture window;
  window.open();
  QList<QToolButton*> buttons = window.toolbar().findChildren<QToolButton*>();
  // findChildren gives the buttons in the order of the object tree, which need not be the order on
  // screen, so they are sorted by position. The positions come from the layout, which is why the
  // window is opened first.
  std::sort(buttons.begin(), buttons.end(),
            [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
  QStringList seen;
  for (QToolButton* button : buttons) {
    // The action is dereferenced in the next line, so a button without one has to end the test.
    ASSERT_NE(button->defaultAction(), nullptr);
    seen << button->defaultAction()->objectName() + ":" + button->text();
    EXPECT_EQ(button->size(), QSize(45, 38));
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_FALSE(button->icon().isNull());
    // A button that takes no focus leaves the keyboard where it was when it is clicked.
    EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
  }
  EXPECT_EQ(seen, QStringList({"addFiles:Add", "addRemoveFiles:Remove", "scanFiles:Scan",
                               "clearFileScanList:Clear", "selectContaining:Find", "selectAll:All",
                               "invertSelection:Invert", "copySelection:Copy", "selectNone:None",
                               "deleteSelection:Delete"}));
  // The pictures belong to the buttons only.
  for (QToolButton* button : buttons) EXPECT_FALSE(button->defaultAction()->isIconVisibleInMenu());
}

// A toolbar button, its menu item and its shortcut run the same command: Delete
// asks its question and refreshes the status line, which shows through each way.
TEST(CommandTable, ButtonMenuItemAndShortcutRunTheSameCommand) {
  // The three ways in order: menu item, toolbar button, Del key. The index printed on failure
  // tells which one went wrong.
  const std::vector<std::function<void(WindowFixture&)>> ways = {
      [](WindowFixture& window) { window.trigger("deleteSelection"); },
      [](WindowFixture& window) {
        childNamed<QToolButton>(window.toolbar(), "deleteSelectionButton").click();
      },
      [](WindowFixture& window) {
        // Qt runs a window's shortcut only while that window is active, so the key needs this
        // first.
        window.activate();
        QTest::keyClick(&window.window(), Qt::Key_Delete);
      },
  };
  for (std::size_t way = 0; way < ways.size(); ++way) {
    // A window of its own for each way, so that neither questions nor selection are left over from
    // the way before.
    WindowFixture window;
    window.open();
    window.fill({"http://a.example", "http://b.example"}, {0});
    // Selected directly in the list after fill() chose only the first entry. The status line does
    // not follow by itself, so the 2 read below comes from the command's refresh.
    window.addressList().setSelected(1, true);
    // The answer No keeps both entries, so the count of 2 below shows that the question was
    // heeded.
    window.dialogs.confirmAnswers = {false};
    ways[way](window);
    // A list of exactly one text, so a command that ran twice for one click or key press would
    // fail here.
    EXPECT_EQ(window.dialogs.textsOf("confirm"), std::vector<QString>{"Remove Selected Items"})
        << way;
    EXPECT_EQ(window.shownSelected(), 2) << way;
    EXPECT_EQ(window.addressList().count(), 2) << way;
  }
}

// While a scan runs, the menu item and the shortcut of Delete only refresh the
// status line; the toolbar is held by the scan's wait state.
TEST(CommandTable, DuringAScanDeleteOnlyRefreshesTheStatusLine) {
  WindowFixture window;
  window.open();
  window.fill({"http://a.example", "http://b.example"}, {0});
  window.addressList().setSelected(1, true);
  // Gathered during the scan and compared after it, so a callback that never ran leaves the list
  // empty and fails the test.
  std::vector<int> refreshedTo;
  window.duringScan([&] {
    EXPECT_FALSE(window.toolbar().isEnabled());
    window.trigger("deleteSelection");
    refreshedTo.push_back(window.shownSelected());
    // Changes the number to be shown from 2 to 1 between the two ways. Without it the 2 left by
    // the menu item would pass for a refresh by the shortcut.
    window.addressList().setSelected(0, false);
    window.activate();
    QTest::keyClick(&window.window(), Qt::Key_Delete);
    refreshedTo.push_back(window.shownSelected());
  });
  EXPECT_EQ(refreshedTo, (std::vector<int>{2, 1}));
  EXPECT_EQ(window.addressList().count(), 2);
  EXPECT_TRUE(window.dialogs.calls.empty());
}

// Disabling an action disables its menu item, its shortcut and its button at once.
TEST(CommandTable, ADisabledActionDisablesItsButtonAndShortcut) {
  WindowFixture window;
  window.open();
  window.fill({"http://a.example"});
  // fill() selected nothing, so there is nothing to copy and the action starts out disabled.
  ASSERT_FALSE(window.enabled("copySelection"));
  auto& button = childNamed<QToolButton>(window.toolbar(), "copySelectionButton");
  EXPECT_FALSE(button.isEnabled());
  // From here on there is an entry to copy, but the action stays disabled until the next refresh.
  // An empty clipboard below is therefore due to the disabled action and not to an empty
  // selection.
  window.addressList().setSelected(0, true);
  window.activate();
  QTest::keyClick(&window.window(), Qt::Key_C, Qt::ControlModifier);
  button.click();
  EXPECT_TRUE(window.clipboard.texts.empty());
  // Brings the action in line with the selection. The same key then copies, which shows that the
  // earlier key press was stopped by the disabled action and did not simply miss the window.
  window.refresh();
  EXPECT_TRUE(button.isEnabled());
  QTest::keyClick(&window.window(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(window.clipboard.texts, std::vector<std::string>{"http://a.example\r\n"});
}

// Every failure of a command reaches the general error report, and the window goes on.
TEST(CommandTable, FailureOfACommandGoesToTheErrorReport) {
  // The device exists on Linux; elsewhere there may be no file that opens for writing and then
  // refuses the data.
  if (!QFile::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  WindowFixture window;
  // Not a number, yet the window opens with it. The text causes a failure only when an address is
  // added.
  window.store.set("Listmax", "30k");
  window.open();
  window.fill({"http://a.example"});
  const QString missing = window.files.filePath("no/such/folder/x.txt");
  // Used up in order by the two saves. The first path lies in a folder that does not exist, so
  // creating the file fails; the second opens, but writing to it fails as on a full disk.
  window.dialogs.saveAnswers = {missing, QString("/dev/full")};
  window.trigger("saveListAsText");
  window.trigger("saveListAsText");
  window.dialogs.inputAnswers = {QString("http://b.example")};
  window.trigger("addAddress");
  // One report for each command, in the order they ran, so a failed command does not keep the next
  // from running.
  EXPECT_EQ(window.dialogs.textsOf("errorReport"),
            (std::vector<QString>{"Cannot create file " + missing + ".", "Stream write error.",
                                  "'30k' is not a valid integer value."}));
  EXPECT_TRUE(window.window().isEnabled());
  EXPECT_TRUE(window.settled());
}

}  // namespace
}  // namespace tamberlin::ui
