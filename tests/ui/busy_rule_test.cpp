// While a scan run is in progress, commands leave everything as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>

#include "ui/main/TStatusBar.h"
#include "ui/main/command_table.h"
#include "window_fixture.h"

namespace {

TEST(BusyRule, CommandsThatObeyItDoNothing) {
  WindowFixture window;
  TForm1& form = window.open();
  window.fillList({"http://a.example", "http://b.example"}, {1});
  form.ListBox5->addItems({"/tmp/file.txt + Plus "});
  form.busy = true;
  for (const Command& command : kCommands) {
    if (!command.obeysBusy) continue;
    form.runCommand(command.handler);
    EXPECT_TRUE(window.dialogs.calls.empty()) << command.menuName;
    EXPECT_EQ(form.listbox1->count(), 2) << command.menuName;
    EXPECT_EQ(form.listbox1->selectedCount(), 1) << command.menuName;
    EXPECT_EQ(form.ListBox5->count(), 1) << command.menuName;
  }
  form.New2Click();
  EXPECT_EQ(form.listbox1->count(), 2);
}

TEST(BusyRule, TheTableMarksOnlyHelpAndAboutAsFree) {
  QStringList free;
  for (const Command& command : kCommands) {
    if (!command.obeysBusy) free << command.menuName;
  }
  EXPECT_EQ(free, QStringList({"HelpTopics1", "About1"}));
}

TEST(BusyRule, CloseIsRefusedWithoutAQuestion) {
  WindowFixture window;
  TForm1& form = window.open();
  form.show();
  form.busy = true;
  window.dialogs.confirmAnswers = {true};
  EXPECT_FALSE(form.close());
  EXPECT_TRUE(form.isVisible());
  form.Exit1Click();
  EXPECT_TRUE(form.isVisible());
  EXPECT_TRUE(window.dialogs.calls.empty());
}

TEST(Exit, NoToExitNowKeepsWindowAndLists) {
  WindowFixture window;
  TForm1& form = window.open();
  form.show();
  window.fillList({"http://a.example"}, {0});
  form.ListBox5->addItems({"/tmp/file.txt + Plus "});
  EXPECT_FALSE(form.close());
  form.Exit1Click();
  const auto questions = window.dialogs.callsOf("confirm");
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0].text, "Exit Now?");
  EXPECT_EQ(questions[1].text, "Exit Now ?");
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.listbox1->count(), 1);
  EXPECT_EQ(form.listbox1->selectedCount(), 1);
  EXPECT_EQ(form.ListBox5->count(), 1);
}

TEST(Exit, YesToFileExitClosesWithoutTheSecondQuestion) {
  WindowFixture window;
  TForm1& form = window.open();
  form.show();
  window.dialogs.confirmAnswers = {true};
  form.Exit1Click();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(window.dialogs.callsOf("confirm").size(), 1u);
}

TEST(Exit, YesToTheCloseBoxQuestionCloses) {
  WindowFixture window;
  TForm1& form = window.open();
  form.show();
  window.dialogs.confirmAnswers = {true};
  EXPECT_TRUE(form.close());
  EXPECT_EQ(window.dialogs.callsOf("confirm").size(), 1u);
}

}  // namespace
