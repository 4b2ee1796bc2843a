// The menus, shortcuts and toolbar as the user meets them.
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>

#include "core/failure.h"
#include "ui/main/command_table.h"
#include "window_fixture.h"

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
    lines << indent + action->text() + "|" + action->shortcut().toString() + "|" +
                 action->objectName();
    if (action->menu()) lines << describe(action->menu(), indent + "  ");
  }
  return lines;
}

TEST(CommandTable, MenusInOrderWithCaptionsShortcutsAndNames) {
  WindowFixture window;
  TForm1& form = window.open();
  QStringList bar;
  for (QAction* action : form.menuBar()->actions()) bar << action->text();
  EXPECT_EQ(bar, QStringList({"&File", "&Edit", "&Help"}));

  const QList<QMenu*> menus = form.menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
  ASSERT_EQ(menus.size(), 3);
  EXPECT_EQ(describe(menus[0]), QStringList({
                                    "&Add Files...|Ctrl+R|AddtoList1",
                                    "&Remove Files...|Ctrl+O|RemovefromList1",
                                    "&Scan Files|Ctrl+D|Scan1",
                                    "&Clear File List||ClearScanHistory1",
                                    "-",
                                    "Save &List As||SaveAs1",
                                    "  D&elimited Text...||DelimitedText1",
                                    "  &Web Page...||HTML2",
                                    "Sa&ve Selected As||SaveSelectedAs1",
                                    "  &Delimited Text...||DelimitedText2",
                                    "  &Web Page...||WebPage1",
                                    "-",
                                    "&Preferences...||Preferences1",
                                    "-",
                                    "E&xit||Exit1",
                                }));
  EXPECT_EQ(describe(menus[1]), QStringList({
                                    "&Add  Address... ||AddaEntry1",
                                    "-",
                                    "C&opy |Ctrl+C|Copy1",
                                    "&Find...|Ctrl+F|FindText1",
                                    "&Delete|Del|Delete1",
                                    "-",
                                    "Select &None||ClearSelection1",
                                    "&Invert Selection|Ctrl+I|InvertSelection3",
                                    "-",
                                    "&Select All|Ctrl+A|SelectAll3",
                                }));
  EXPECT_EQ(describe(menus[2]),
            QStringList({"H&elp Topics...||HelpTopics1", "-", "&About||About1"}));
}

TEST(CommandTable, ToolbarButtonsLeftToRight) {
  WindowFixture window;
  TForm1& form = window.open();
  QList<QToolButton*> buttons = form.Panel1->findChildren<QToolButton*>();
  std::sort(buttons.begin(), buttons.end(),
            [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
  QStringList seen;
  for (QToolButton* button : buttons) {
    seen << button->objectName() + ":" + button->text();
    EXPECT_EQ(button->size(), QSize(45, 38));
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_FALSE(button->icon().isNull());
  }
  EXPECT_EQ(seen, QStringList({"SpeedButton1:Add", "SpeedButton2:Remove", "SpeedButton3:Scan",
                               "SpeedButton4:Clear", "SpeedButton6:Find", "SpeedButton7:All",
                               "SpeedButton8:Invert", "SpeedButton5:Copy", "SpeedButton10:None",
                               "SpeedButton9:Delete"}));
}

// A toolbar button and its menu item run the same handler: the busy guard of
// Delete refreshes the status line, which shows through either way.
TEST(CommandTable, ButtonAndMenuItemRunTheSameHandler) {
  for (const char* name : {"Delete1", "SpeedButton9"}) {
    WindowFixture window;
    TForm1& form = window.open();
    window.fillList({"http://a.example", "http://b.example"}, {0});
    form.Displaystatus();
    form.listbox1->setSelected(1, true);
    form.busy = true;
    QObject* control = form.control(name);
    ASSERT_NE(control, nullptr) << name;
    if (auto* action = qobject_cast<QAction*>(control)) action->trigger();
    if (auto* button = qobject_cast<QToolButton*>(control)) button->click();
    EXPECT_EQ(form.selectedCount, 2) << name;
    EXPECT_EQ(form.listbox1->count(), 2) << name;
  }
}

// Every failure of a command reaches the general error report, and the window goes on.
TEST(CommandTable, FailureOfAHandlerGoesToTheErrorReport) {
  WindowFixture window;
  TForm1& form = window.open();
  form.runGuarded([&form] { form.showProgress(true, -1, 0, "x"); });
  form.runGuarded([] { throw tamberlin::Failure("Cannot create file x"); });
  form.runGuarded([] { throw tamberlin::Failure("Stream write error."); });
  const auto reports = window.dialogs.callsOf("errorReport");
  ASSERT_EQ(reports.size(), 3u);
  EXPECT_EQ(reports[0].text, "Value must be between 1 and 2147483647.");
  EXPECT_EQ(reports[1].text, "Cannot create file x.");
  EXPECT_EQ(reports[2].text, "Stream write error.");
  EXPECT_TRUE(form.isEnabled());
}

}  // namespace
