// Our own help window over real files.
#include "platform/qt_help_viewer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>

namespace tamberlin::platform {
namespace {

// Gives each test an empty working folder and a second folder to serve as a fallback. The working
// folder belongs to the whole process, so it is put back afterwards.
class HelpWindow : public ::testing::Test {
 protected:
  QTemporaryDir current;
  QTemporaryDir installed;
  // Read during construction, before SetUp moves the process elsewhere.
  QString savedDir = QDir::currentPath();

  void SetUp() override { QDir::setCurrent(current.path()); }
  // Runs before the temporary folders are destroyed, so the process has left the folder by the
  // time it is deleted.
  void TearDown() override { QDir::setCurrent(savedDir); }

  static void copyHelpFileTo(const QString& folder) {
    // QFile::copy does not overwrite, so a second copy into the same folder would fail.
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAMBERLIN_SOURCE_DIR "/ui/help/Tamberlin.hlp"),
                            folder + "/Tamberlin.hlp"));
  }
};

TEST_F(HelpWindow, FindsTheFileInTheCurrentFolderFirstThenInTheFallbacks) {
  QtHelpViewer viewer({installed.path()});
  EXPECT_EQ(viewer.locate("Tamberlin.hlp"), "");
  // The fallback is filled first, so the later copy in the current folder must win over a file
  // already found.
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
  // Quitting hides the window but keeps the object, which the next line still uses.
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
  // A source's fragment does not prove that the page holds such an anchor, so the file itself is
  // searched.
  EXPECT_TRUE(html.contains("name=\"contents\""));
  EXPECT_TRUE(html.contains("name=\"topic1\""));
}

}  // namespace
}  // namespace tamberlin::platform
