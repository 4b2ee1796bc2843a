// The folder list on its own: what it reads in the background, in which order,
// and what it does with folders that come, go or cannot be entered.
#include "ui/widgets/folder_list.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <string>

#include "core/failure.h"

namespace tamberlin::ui {
namespace {

// QIcon has no comparison of its own, so icons are compared as pixels rendered at one fixed size.
QImage pictureOf(const QIcon& icon) { return icon.pixmap(16).toImage(); }

// Paths one a line, for readable failures.
std::string lines(const QStringList& paths) { return paths.join('\n').toStdString(); }

// Gives each test a fresh temporary folder as the current folder, which is where a newly built
// FolderList starts.
class FolderListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    QDir::setCurrent(top.path());
    // Chosen to tell orders apart: byte order would put Delta before beta, and number-aware order
    // would put file2 before file10. The hidden folder and the plain file below must not be listed
    // as subfolders.
    for (const char* name : {"file2", "Delta", "beta", ".hidden", "file10", "Alpha"}) {
      ASSERT_TRUE(QDir(top.path()).mkdir(QString::fromLatin1(name)));
    }
    QFile plain(top.filePath("plain.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  }
  // Runs before the members are destroyed, so the process has left the temporary folder by the
  // time QTemporaryDir deletes it.
  void TearDown() override { QDir::setCurrent(before); }

  // The path from the root down to `folder`, as the list shows it.
  static QStringList levelsTo(const QString& folder) {
    QStringList levels;
    // Climbs from the folder and puts each parent in front, so /tmp/x gives "/", "/tmp", "/tmp/x".
    // It ends at the root, or earlier if a parent cannot be entered.
    for (QDir dir(folder);;) {
      levels.prepend(dir.absolutePath());
      if (dir.isRoot() || !dir.cdUp()) break;
    }
    return levels;
  }
  QStringList children(const QStringList& names) const {
    QStringList paths;
    for (const QString& name : names) paths << top.filePath(name);
    return paths;
  }

  const QString before = QDir::currentPath();
  QTemporaryDir top;
};

TEST_F(FolderListTest, ShowsThePathAtOnceAndTheSubfoldersWhenRead) {
  FolderList list;
  ASSERT_EQ(list.directory(), top.path());
  // Nothing has been read yet: the levels are there, the subfolders follow.
  EXPECT_FALSE(list.isLoaded());
  EXPECT_EQ(lines(list.entryPaths()), lines(levelsTo(top.path())));
  // A spy sees only signals sent after it was built, so it has to be in place before wait() runs
  // the event loop that lets the reading finish.
  QSignalSpy loaded(&list, &FolderList::loaded);
  ASSERT_TRUE(loaded.wait());
  EXPECT_TRUE(list.isLoaded());
  // The system's name order, ignoring case; no files, no hidden folders.
  EXPECT_EQ(lines(list.entryPaths()),
            lines(levelsTo(top.path()) + children({"Alpha", "beta", "Delta", "file10", "file2"})));
  EXPECT_EQ(list.currentIndex().data(Qt::DisplayRole).toString(), QDir(top.path()).dirName());
}

TEST_F(FolderListTest, DrawsThePathAsOpenFoldersAndTheSubfoldersClosed) {
  FolderList list;
  ASSERT_TRUE(QSignalSpy(&list, &FolderList::loaded).wait());
  const QImage open = pictureOf(list.style()->standardIcon(QStyle::SP_DirOpenIcon));
  const QImage closed = pictureOf(list.style()->standardIcon(QStyle::SP_DirClosedIcon));
  // If the style drew both icons alike, the comparisons below would prove nothing.
  ASSERT_TRUE(open != closed);
  const QAbstractItemModel& shown = *list.model();
  QModelIndex level = shown.index(0, 0);
  // Each level above the shown folder has one child, the next level down. The walk stops at the
  // shown folder because it has five, and its children are then checked as closed folders.
  for (; shown.rowCount(level) == 1; level = shown.index(0, 0, level)) {
    EXPECT_EQ(pictureOf(shown.data(level, Qt::DecorationRole).value<QIcon>()), open);
  }
  ASSERT_EQ(shown.rowCount(level), 5);
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(pictureOf(shown.data(shown.index(row, 0, level), Qt::DecorationRole).value<QIcon>()),
              closed);
  }
}

TEST_F(FolderListTest, FoldersMadeOrRemovedWhileShownComeAndGo) {
  FolderList list;
  ASSERT_TRUE(QSignalSpy(&list, &FolderList::loaded).wait());
  ASSERT_TRUE(QDir(top.path()).mkdir("Gamma"));
  ASSERT_TRUE(QDir(top.path()).rmdir("beta"));
  const QStringList expected =
      levelsTo(top.path()) + children({"Alpha", "Delta", "file10", "file2", "Gamma"});
  // The new and the removed folder may be noticed in separate updates, so the list is polled until
  // both have arrived. Nothing here asks it to read again.
  EXPECT_TRUE(QTest::qWaitFor([&] { return list.entryPaths() == expected; }))
      << lines(list.entryPaths());
}

TEST_F(FolderListTest, GoingDownAndBackUpReadsEachFolderAgain) {
  ASSERT_TRUE(QDir(top.path()).mkdir("Alpha/inner"));
  FolderList list;
  // Moves on before the starting folder has been read; what is loaded next must be the subfolders
  // of Alpha, not those of the folder above.
  list.setDirectory(top.filePath("Alpha"));
  EXPECT_FALSE(list.isLoaded());
  ASSERT_TRUE(QSignalSpy(&list, &FolderList::loaded).wait());
  EXPECT_EQ(lines(list.entryPaths()),
            lines(levelsTo(top.filePath("Alpha")) + children({"Alpha/inner"})));
  list.setDirectory(top.path());
  ASSERT_TRUE(QSignalSpy(&list, &FolderList::loaded).wait());
  EXPECT_EQ(lines(list.entryPaths()),
            lines(levelsTo(top.path()) + children({"Alpha", "beta", "Delta", "file10", "file2"})));
  EXPECT_EQ(QDir::currentPath(), top.path());
}

TEST_F(FolderListTest, AHiddenFolderIsShownOnlyWhileOnThePath) {
  FolderList list;
  list.setDirectory(top.filePath(".hidden"));
  // Checked before the read ends: the levels come from the path itself, so the hidden folder
  // appears there although the listing of its parent leaves it out.
  EXPECT_EQ(lines(list.entryPaths()), lines(levelsTo(top.filePath(".hidden"))));
  ASSERT_TRUE(QSignalSpy(&list, &FolderList::loaded).wait());
  list.setDirectory(top.path());
  ASSERT_TRUE(QSignalSpy(&list, &FolderList::loaded).wait());
  EXPECT_EQ(lines(list.entryPaths()),
            lines(levelsTo(top.path()) + children({"Alpha", "beta", "Delta", "file10", "file2"})));
}

TEST_F(FolderListTest, AFolderThatCannotBeEnteredLeavesEverythingAsItWas) {
  FolderList list;
  ASSERT_TRUE(QSignalSpy(&list, &FolderList::loaded).wait());
  // Taken after loading, so the comparison covers the subfolders as well as the levels.
  const QStringList shown = list.entryPaths();
  // One name does not exist and the other is a regular file. Both must throw before anything
  // changes: the list's folder, the process's current folder and the rows are checked straight
  // after each failure.
  for (const char* name : {"missing", "plain.txt"}) {
    EXPECT_THROW(list.setDirectory(top.filePath(QString::fromLatin1(name))), Failure) << name;
    EXPECT_EQ(list.directory(), top.path());
    EXPECT_EQ(QDir::currentPath(), top.path());
    EXPECT_EQ(lines(list.entryPaths()), lines(shown));
  }
}

}  // namespace
}  // namespace tamberlin::ui
