// While a scan run is in progress, commands leave everything as it was.
#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>

#include "window_fixture.h"

namespace tamberlin::ui {
namespace {

// Every command of the window's menus by its action's name, and the two that
// run at any time.
const char* const kCommands[] = {"addFiles",
                                 "addRemoveFiles",
                                 "scanFiles",
                                 "clearFileScanList",
                                 "saveListAsText",
                                 "saveListAsWebPage",
                                 "saveSelectionAsText",
                                 "saveSelectionAsWebPage",
                                 "editPreferences",
                                 "exitProgram",
                                 "addAddress",
                                 "copySelection",
                                 "selectContaining",
                                 "deleteSelection",
                                 "selectNone",
                                 "invertSelection",
                                 "selectAll",
                                 "showHelpTopics",
                                 "showAbout"};
// The two tests below use this list with opposite conditions, so between them they run each entry
// of kCommands once.
const QStringList kFreeDuringAScan = {"showHelpTopics", "showAbout"};

TEST(BusyRule, CommandsThatObeyItDoNothing) {
  WindowFixture window;
  window.open();
  window.fill({"http://a.example", "http://b.example"}, {1});
  window.fileScanModel().append({"/tmp/file.txt + Plus "});
  // Answers are laid ready for the file, question, input and save dialogs, so a command that
  // ignored the scan would have what it needs to go on and change something.
  window.dialogs.openAnswers.push_back(QStringList{"/tmp/other.txt"});
  window.dialogs.confirmAnswers = {true, true};
  window.dialogs.inputAnswers.push_back(QString("http://typed.example"));
  window.dialogs.saveAnswers.push_back(window.files.filePath("out.txt"));
  int tried = 0;
  window.duringScan([&] {
    // Taken once the run is in progress, so the comparison shows only what the commands do to the
    // list and not what the run does.
    const QStringList files = window.fileScanEntries();
    for (const char* name : kCommands) {
      if (kFreeDuringAScan.contains(name)) continue;
      window.runHandler(name);
      // The calls add up over the loop, so after one offender the later names fail too; the first
      // name reported is the one to look at.
      EXPECT_TRUE(window.dialogs.calls.empty()) << name;
      EXPECT_EQ(window.addressList().count(), 2) << name;
      // One of the two entries is selected, so selecting all would give 2 and selecting none 0.
      EXPECT_EQ(window.addressList().selectedCount(), 1) << name;
      EXPECT_EQ(window.fileScanEntries(), files) << name;
      ++tried;
    }
  });
  // The 19 names less the two free ones. This also shows that the callback ran to its end; a new
  // entry in kCommands needs this number raised.
  EXPECT_EQ(tried, 17);
}

TEST(BusyRule, TheTableMarksOnlyHelpAndAboutAsFree) {
  WindowFixture window;
  window.open();
  bool aboutShown = false;
  window.duringScan([&] {
    for (const char* name : kCommands) {
      if (!kFreeDuringAScan.contains(name)) continue;
      whileModal<QDialog>([&] { window.runHandler(name); },
                          [&](QDialog& box) {
                            // Without this flag a box that never appeared would go unnoticed, as
                            // the expectations after the scan otherwise look only at the help
                            // requests.
                            aboutShown = true;
                            box.reject();
                          });
    }
  });
  EXPECT_TRUE(aboutShown);
  // Exactly one request: the topics command asks once, and the about command does not ask at all.
  ASSERT_EQ(window.help.requests.size(), 1u);
  EXPECT_EQ(window.help.requests[0].kind, "contents");
}

TEST(BusyRule, CloseIsRefusedWithoutAQuestion) {
  WindowFixture window;
  MainWindow& form = window.open();
  // Yes is laid ready, so a question asked by mistake would be agreed to and the window would
  // close. The empty call list below shows that none was asked.
  window.dialogs.confirmAnswers = {true, true};
  window.duringScan([&] {
    // QWidget::close() answers false when the window ignores the close event.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    window.runHandler("exitProgram");
    EXPECT_TRUE(form.isVisible());
  });
  EXPECT_TRUE(window.dialogs.calls.empty());
  EXPECT_TRUE(form.isVisible());
}

TEST(Exit, NoToExitNowKeepsWindowAndLists) {
  WindowFixture window;
  MainWindow& form = window.open();
  window.fill({"http://a.example"}, {0});
  window.fileScanModel().append({"/tmp/file.txt + Plus "});
  // No answer is laid ready in this test, and a question without one counts as No.
  EXPECT_FALSE(form.close());
  window.trigger("exitProgram");
  const auto questions = window.dialogs.callsOf("confirm");
  ASSERT_EQ(questions.size(), 2u);
  // The blank before the question mark tells the two ways out apart: the close box asks first
  // without it, then File > Exit with it.
  EXPECT_EQ(questions[0].text, "Exit Now?");
  EXPECT_EQ(questions[1].text, "Exit Now ?");
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(window.addressList().count(), 1);
  EXPECT_EQ(window.addressList().selectedCount(), 1);
  EXPECT_EQ(window.fileScanModel().count(), 1);
}

TEST(Exit, YesToFileExitClosesWithoutTheSecondQuestion) {
  WindowFixture window;
  MainWindow& form = window.open();
  // Only one Yes is given. If closing through the menu asked the close box's question as well,
  // that one would go unanswered and the window would stay.
  window.dialogs.confirmAnswers = {true};
  window.trigger("exitProgram");
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(window.dialogs.callsOf("confirm").size(), 1u);
}

TEST(Exit, YesToTheCloseBoxQuestionCloses) {
  WindowFixture window;
  MainWindow& form = window.open();
  window.dialogs.confirmAnswers = {true};
  // True means that the close event was accepted, the opposite of the refusals above.
  EXPECT_TRUE(form.close());
  EXPECT_EQ(window.dialogs.callsOf("confirm").size(), 1u);
}

}  // namespace
}  // namespace tamberlin::ui
