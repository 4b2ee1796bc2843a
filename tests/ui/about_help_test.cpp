// The about box, the help requests and our own help window.
#include <gtest/gtest.h>

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>

#include "platform/qt_help_viewer.h"
#include "ui/dialogs/about_dialog.h"
#include "window_fixture.h"

namespace tamberlin::ui {
namespace {

// Runs "&About" and, once the box is up, `work` on it; a box left open is closed.
// Answers the box that was shown (gone by then when it was destroyed).
QPointer<AboutDialog> runAbout(WindowFixture& window,
                               const std::function<void(AboutDialog&)>& work) {
  // A QPointer turns null by itself when the box is destroyed, so callers can test isNull() after
  // the return without touching a dead object.
  QPointer<AboutDialog> shown;
  whileModal<AboutDialog>([&] { window.trigger("showAbout"); },
                          [&](AboutDialog& box) {
                            shown = &box;
                            work(box);
                            // Work that has closed the box itself leaves it hidden, and then there
                            // is no click.
                            if (box.isVisible()) childNamed<QPushButton>(box, "okButton").click();
                          });
  return shown;
}

class AboutAndHelp : public ::testing::Test {
 protected:
  // googletest builds the fixture anew for each test, so recorded help requests and dialog calls
  // do not carry over from one test to the next.
  WindowFixture window;
};

TEST_F(AboutAndHelp, TheAboutBoxShowsTheTitleInBoldAndTheVersion) {
  window.open();
  // Set inside the callback and checked at the end: if the box never came up, the expectations in
  // the callback would be skipped and the test would pass without testing anything.
  bool seen = false;
  runAbout(window, [&](AboutDialog& box) {
    seen = true;
    const auto& title = childNamed<QLabel>(box, "title");
    const auto& version = childNamed<QLabel>(box, "version");
    const auto& rule = childNamed<QFrame>(box, "rule");
    const auto& ok = childNamed<QPushButton>(box, "okButton");
    EXPECT_EQ(box.windowTitle(), "About");
    EXPECT_EQ(box.size(), QSize(233, 146));
    EXPECT_EQ(title.text(), "Tamberlin");
    EXPECT_TRUE(title.font().bold());
    EXPECT_EQ(version.text(), "Version 2.04");
    EXPECT_EQ(rule.frameShape(), QFrame::HLine);
    EXPECT_EQ(rule.frameShadow(), QFrame::Sunken);
    EXPECT_EQ(ok.text(), "&OK");
    // Where the design puts them.
    EXPECT_EQ(title.pos(), QPoint(16, 4));
    EXPECT_EQ(version.pos(), QPoint(16, 23));
    EXPECT_EQ(rule.geometry(), QRect(16, 60, 193, 2));
    EXPECT_EQ(ok.geometry(), QRect(77, 113, 75, 25));
    // Compares two truth values, so both a label that takes the focus and an OK button that
    // refuses it fail, each reported by its object name.
    for (const QWidget* child : box.findChildren<QWidget*>()) {
      EXPECT_EQ(child->focusPolicy() != Qt::NoFocus, child == &ok)
          << child->objectName().toStdString();
    }
  });
  EXPECT_TRUE(seen);
}

TEST_F(AboutAndHelp, EachActivationSetsTheFirstLineAgain) {
  window.open();
  runAbout(window, [](AboutDialog& box) {
    auto& title = childNamed<QLabel>(box, "title");
    // Another text is put in first, so the title found below can only have been set by the
    // activation. sendEvent delivers at once, so no event loop has to run in between.
    title.setText("something else");
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&box, &activate);
    EXPECT_EQ(title.text(), "Tamberlin");
  });
}

TEST_F(AboutAndHelp, TwoAboutsAreTwoBoxesNeitherOutlivingItsShowing) {
  MainWindow& form = window.open();
  int shown = 0;
  for (int run = 0; run < 2; ++run) {
    const QPointer<AboutDialog> box = runAbout(window, [&](AboutDialog&) { ++shown; });
    // Null means that the box was already destroyed when runAbout returned, not merely hidden.
    EXPECT_TRUE(box.isNull());
  }
  EXPECT_EQ(shown, 2);
  // findChildren searches the whole tree below the window, so a box kept as a hidden child would
  // be found here.
  EXPECT_TRUE(form.findChildren<AboutDialog*>().isEmpty());
}

TEST_F(AboutAndHelp, TheAboutBoxClosesByItsCloseBoxToo) {
  window.open();
  // The box is closed within the work, so runAbout skips its OK click and the box must end through
  // close() alone.
  const QPointer<AboutDialog> box = runAbout(window, [](AboutDialog& about) {
    about.close();
    EXPECT_FALSE(about.isVisible());
  });
  EXPECT_TRUE(box.isNull());
}

TEST_F(AboutAndHelp, AboutAndHelpTopicsWorkDuringAScan) {
  window.open();
  bool seen = false;
  window.duringScan([&] {
    runAbout(window, [&](AboutDialog&) { seen = true; });
    window.trigger("showHelpTopics");
    // A failed ASSERT in a lambda leaves only the lambda, not the test. Here it keeps requests[0]
    // from being read when there is none.
    ASSERT_EQ(window.help.requests.size(), 1U);
    EXPECT_EQ(window.help.requests[0].kind, "contents");
  });
  EXPECT_TRUE(seen);
}

TEST_F(AboutAndHelp, HelpTopicsAsksForTheContentsFromTheStartupFolder) {
  QDir(window.startDir.path()).mkdir("other");
  window.open();
  const QString start = window.startDir.path();
  window.store.set("Default Save Dir", (start + "/other").toStdString());
  window.store.set("Default Open Dir", (start + "/other").toStdString());
  window.runPreferences([](PreferencesDialog& dialog) { dialog.reject(); });
  // The working directory has to be away from the start folder at this point, or the return to it
  // checked below would prove nothing.
  ASSERT_EQ(QDir::currentPath(), start + "/other");

  window.trigger("showHelpTopics");

  ASSERT_EQ(window.help.requests.size(), 1U);
  EXPECT_EQ(window.help.requests[0].kind, "contents");
  EXPECT_EQ(window.help.requests[0].fileName, "Tamberlin.hlp");
  // The directory noted with the request shows that the change back came before the viewer was
  // asked; the check after it shows that the change lasts.
  EXPECT_EQ(window.help.requests[0].currentDir, start);
  EXPECT_EQ(QDir::currentPath(), start);
  EXPECT_TRUE(window.dialogs.calls.empty());
}

TEST_F(AboutAndHelp, TheViewerIsToldToQuitWhenTheProgramEnds) {
  window.open();
  window.dialogs.confirmAnswers = {true};
  window.trigger("exitProgram");
  // back() needs at least one request, so an empty list has to end the test here.
  ASSERT_FALSE(window.help.requests.empty());
  // Looks at the last request, because quitting must come after whatever else was asked of the
  // viewer.
  EXPECT_EQ(window.help.requests.back().kind, "quit");
  EXPECT_EQ(window.help.requests.back().fileName, "Tamberlin.hlp");
}

// The preferences dialog is modal to the main window only, so the help window it
// opens is a window of its own that the dialog does not block.
TEST(HelpBesidePreferences, TheHelpWindowOpensBesideTheOpenDialog) {
  WindowFixture window;
  QTemporaryDir installed;
  // TAMBERLIN_SOURCE_DIR must be a string literal defined by the build, since it is joined to the
  // path by literal concatenation. The copy gives the viewer a folder holding nothing but the help
  // file.
  ASSERT_TRUE(QFile::copy(QStringLiteral(TAMBERLIN_SOURCE_DIR "/ui/help/Tamberlin.hlp"),
                          installed.path() + "/Tamberlin.hlp"));
  platform::QtHelpViewer viewer({installed.path()});
  // The real viewer is handed in here, whereas the tests above read their requests from
  // window.help.
  window.open(&viewer);
  window.runPreferences([&](PreferencesDialog& dialog) {
    // An application modal dialog would block input to every other window, the help window
    // included.
    EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
    childNamed<QPushButton>(dialog, "helpButton").click();
    ASSERT_NE(viewer.window(), nullptr);
    EXPECT_TRUE(viewer.window()->isVisible());
    EXPECT_TRUE(viewer.window()->isWindow());
    EXPECT_EQ(viewer.window()->parentWidget(), nullptr);
    // The fragment is the part of the address after the number sign, so the help button leads to a
    // topic and not just to the top of the help.
    EXPECT_EQ(viewer.window()->source().fragment(), "topic1");
    EXPECT_TRUE(dialog.isVisible());
  });
}

}  // namespace
}  // namespace tamberlin::ui
