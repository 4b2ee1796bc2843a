// The about box, the help requests and our own help window.
#include <gtest/gtest.h>

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>

#include "preferences_window.h"
#include "ui/Aboutunit/TAboutBox.h"
#include "ui/Unit4/TDirectoryListBox.h"

namespace {

// Runs "&About" and, once the box is up, `work` on it; a box left open is closed.
// Answers the box that was shown (gone by then when it was destroyed).
QPointer<TAboutBox> runAbout(TForm1& form, const std::function<void(TAboutBox&)>& work) {
  QPointer<TAboutBox> shown;
  whileModal<TAboutBox>([&] { form.runCommand(&TForm1::About1Click); },
                        [&](TAboutBox& box) {
                          shown = &box;
                          work(box);
                          if (box.isVisible()) box.Button1->click();
                        });
  return shown;
}

class AboutAndHelp : public ::testing::Test {
 protected:
  PreferencesWindow window;
};

TEST_F(AboutAndHelp, TheAboutBoxShowsTheTitleInBoldAndTheVersion) {
  TForm1& form = window.open();
  bool seen = false;
  runAbout(form, [&](TAboutBox& box) {
    seen = true;
    EXPECT_EQ(box.windowTitle(), "About");
    EXPECT_EQ(box.size(), QSize(233, 146));
    EXPECT_EQ(box.Label1->text(), "Tamberlin");
    EXPECT_TRUE(box.Label1->font().bold());
    EXPECT_EQ(box.Label2->text(), "Version 2.04");
    EXPECT_EQ(box.Bevel1->frameShape(), QFrame::HLine);
    EXPECT_EQ(box.Bevel1->frameShadow(), QFrame::Sunken);
    EXPECT_EQ(box.Button1->text(), "&OK");
    for (const QWidget* child : box.findChildren<QWidget*>()) {
      EXPECT_EQ(child->focusPolicy() != Qt::NoFocus, child == box.Button1)
          << child->objectName().toStdString();
    }
  });
  EXPECT_TRUE(seen);
}

TEST_F(AboutAndHelp, EachActivationSetsTheFirstLineAgain) {
  TForm1& form = window.open();
  runAbout(form, [](TAboutBox& box) {
    box.Label1->setText("something else");
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&box, &activate);
    EXPECT_EQ(box.Label1->text(), "Tamberlin");
  });
}

TEST_F(AboutAndHelp, TwoAboutsAreTwoBoxesNeitherOutlivingItsShowing) {
  TForm1& form = window.open();
  int shown = 0;
  for (int run = 0; run < 2; ++run) {
    const QPointer<TAboutBox> box = runAbout(form, [&](TAboutBox&) { ++shown; });
    EXPECT_TRUE(box.isNull());
  }
  EXPECT_EQ(shown, 2);
  EXPECT_TRUE(form.findChildren<TAboutBox*>().isEmpty());
}

TEST_F(AboutAndHelp, TheAboutBoxClosesByItsCloseBoxToo) {
  TForm1& form = window.open();
  const QPointer<TAboutBox> box = runAbout(form, [](TAboutBox& about) {
    about.close();
    EXPECT_FALSE(about.isVisible());
  });
  EXPECT_TRUE(box.isNull());
}

TEST_F(AboutAndHelp, AboutAndHelpTopicsWorkDuringAScan) {
  TForm1& form = window.open();
  form.busy = true;
  bool seen = false;
  runAbout(form, [&](TAboutBox&) { seen = true; });
  EXPECT_TRUE(seen);
  form.runCommand(&TForm1::HelpTopics1Click);
  ASSERT_EQ(window.help.requests.size(), 1U);
  EXPECT_EQ(window.help.requests[0].kind, "contents");
  EXPECT_TRUE(form.busy);
}

TEST_F(AboutAndHelp, HelpTopicsAsksForTheContentsFromTheStartupFolder) {
  QDir(window.startDir.path()).mkdir("other");
  TForm1& form = window.open();
  const QString start = window.startDir.path();
  window.store.set("Default Save Dir", (start + "/other").toStdString());
  window.store.set("Default Open Dir", (start + "/other").toStdString());
  window.runPreferences([](TForm4& dialog) { dialog.Button3->click(); });
  ASSERT_EQ(QDir::currentPath(), start + "/other");
  form.helpFile = "changed.hlp";

  form.runCommand(&TForm1::HelpTopics1Click);

  ASSERT_EQ(window.help.requests.size(), 1U);
  EXPECT_EQ(window.help.requests[0].kind, "contents");
  EXPECT_EQ(window.help.requests[0].fileName, "Tamberlin.hlp");
  EXPECT_EQ(window.help.requests[0].currentDir, start);
  EXPECT_EQ(QDir::currentPath(), start);
  EXPECT_EQ(form.helpFile, "Tamberlin.hlp");
  EXPECT_TRUE(window.dialogs.calls.empty());
}

TEST_F(AboutAndHelp, TheViewerIsToldToQuitWhenTheProgramEnds) {
  TForm1& form = window.open();
  window.dialogs.confirmAnswers = {true};
  form.Exit1Click();
  ASSERT_FALSE(window.help.requests.empty());
  EXPECT_EQ(window.help.requests.back().kind, "quit");
  EXPECT_EQ(window.help.requests.back().fileName, "Tamberlin.hlp");
}

// Our own help window over real files.
class HelpWindow : public ::testing::Test {
 protected:
  QTemporaryDir current;
  QTemporaryDir installed;
  QString savedDir = QDir::currentPath();

  void SetUp() override { QDir::setCurrent(current.path()); }
  void TearDown() override { QDir::setCurrent(savedDir); }

  static void copyHelpFileTo(const QString& folder) {
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAMBERLIN_SOURCE_DIR "/ui/help/Tamberlin.hlp"),
                            folder + "/Tamberlin.hlp"));
  }
};

TEST_F(HelpWindow, FindsTheFileInTheCurrentFolderFirstThenInTheFallbacks) {
  QtHelpViewer viewer({installed.path()});
  EXPECT_EQ(viewer.locate("Tamberlin.hlp"), "");
  copyHelpFileTo(installed.path());
  EXPECT_EQ(viewer.locate("Tamberlin.hlp"), installed.path() + "/Tamberlin.hlp");
  copyHelpFileTo(current.path());
  EXPECT_EQ(viewer.locate("Tamberlin.hlp"), current.path() + "/Tamberlin.hlp");
}

TEST_F(HelpWindow, ShowsTheContentsAndTopicsByTheirAnchors) {
  copyHelpFileTo(current.path());
  QtHelpViewer viewer({});
  viewer.showContents("Tamberlin.hlp");
  ASSERT_NE(viewer.window(), nullptr);
  EXPECT_TRUE(viewer.window()->isVisible());
  EXPECT_EQ(viewer.window()->source().fragment(), "contents");
  EXPECT_TRUE(viewer.window()->toPlainText().contains("Contents"));
  viewer.showTopic("Tamberlin.hlp", 1);
  EXPECT_EQ(viewer.window()->source().fragment(), "topic1");
  EXPECT_TRUE(viewer.window()->toPlainText().contains("Preferences"));
  viewer.quit("Tamberlin.hlp");
  EXPECT_FALSE(viewer.window()->isVisible());
}

TEST_F(HelpWindow, SaysPlainlyWhenTheFileCannotBeFound) {
  QtHelpViewer viewer({installed.path()});
  viewer.showTopic("Tamberlin.hlp", 1);
  ASSERT_NE(viewer.window(), nullptr);
  EXPECT_TRUE(viewer.window()->isVisible());
  EXPECT_EQ(viewer.window()->toPlainText(), "The help file Tamberlin.hlp cannot be found.");
}

TEST_F(HelpWindow, TheHelpFileHasAnAnchorForTheContentsAndForTopicOne) {
  QFile file(QStringLiteral(TAMBERLIN_SOURCE_DIR "/ui/help/Tamberlin.hlp"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(file.readAll());
  EXPECT_TRUE(html.contains("name=\"contents\""));
  EXPECT_TRUE(html.contains("name=\"topic1\""));
}

// The preferences dialog is modal to the main window only, so the help window it
// opens is a window of its own that the dialog does not block.
TEST(HelpBesidePreferences, TheHelpWindowOpensBesideTheOpenDialog) {
  PreferencesWindow window;
  QTemporaryDir installed;
  ASSERT_TRUE(QFile::copy(QStringLiteral(TAMBERLIN_SOURCE_DIR "/ui/help/Tamberlin.hlp"),
                          installed.path() + "/Tamberlin.hlp"));
  QtHelpViewer viewer({installed.path()});
  QDir::setCurrent(window.startDir.path());
  TForm1Deps deps{window.store, window.dialogs, window.collation, window.startDir.path()};
  deps.helpViewer = &viewer;
  window.form = std::make_unique<TForm1>(deps);
  window.runPreferences([&](TForm4& dialog) {
    EXPECT_EQ(dialog.windowModality(), Qt::WindowModal);
    dialog.Button2->click();
    ASSERT_NE(viewer.window(), nullptr);
    EXPECT_TRUE(viewer.window()->isVisible());
    EXPECT_TRUE(viewer.window()->isWindow());
    EXPECT_EQ(viewer.window()->parentWidget(), nullptr);
    EXPECT_EQ(viewer.window()->source().fragment(), "topic1");
    EXPECT_TRUE(dialog.isVisible());
  });
}

}  // namespace
