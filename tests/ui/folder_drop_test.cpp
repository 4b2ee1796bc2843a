// Folders dropped on the window: every file below them queued in the command
// line's order and by its rules, Shift for remove-files, an unreadable folder as
// an entry of its own, the count found shown while the window stays busy.
#include <gtest/gtest.h>

#include <unistd.h>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <filesystem>
#include <fstream>

#include "progress_recorder.h"
#include "window_fixture.h"

namespace tamberlin::ui {
namespace {
namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

// A drop as a file manager sends it, Shift held or not; true when taken.
bool dropOnto(MainWindow& form, const QStringList& paths,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  QMimeData data;
  QList<QUrl> urls;
  for (const QString& path : paths) urls << QUrl::fromLocalFile(path);
  data.setUrls(urls);
  const QPoint centre = form.rect().center();
  QDragEnterEvent enter(centre, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
  QCoreApplication::sendEvent(&form, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(centre, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, modifiers);
  QCoreApplication::sendEvent(&form, &drop);
  if (!drop.isAccepted()) return false;
  EXPECT_EQ(drop.dropAction(), Qt::CopyAction) << "never a move: the source keeps its files";
  return true;
}

// The listing starts once the drop is over; waits until the list holds `count`
// entries and the command has let go of the window.
void waitForListing(WindowFixture& window, int count) {
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return window.fileScanList().count() == count && window.settled(); }, 20000));
}

class FolderDrop : public ::testing::Test {
 protected:
  QString make(const QString& relative, const std::string& content = "x") {
    const fs::path path = fs::path(window.files.filePath(relative).toStdString());
    fs::create_directories(path.parent_path());
    std::ofstream(path) << content;
    return QString::fromStdString(path.string());
  }
  QString at(const QString& relative) { return window.files.filePath(relative); }
  QStringList marked(const QStringList& paths, const char* mark) {
    QStringList entries;
    for (const QString& path : paths) entries << path + mark;
    return entries;
  }

  WindowFixture window;
};

// Byte order of the full path ("a.txt" before "a/..."); a link to a file is
// listed, a link to a folder is not entered; the folder's files stand where
// the folder stood among the dropped items.
TEST_F(FolderDrop, QueuesEveryFileBelowInPathOrderWhereTheFolderStood) {
  MainWindow& form = window.open();
  window.fileScanModel().append({"/old.txt - Minus"});
  const QString loose = make("loose.txt");
  make("tree/b.txt");
  make("tree/a/z.txt");
  make("tree/a.txt");
  make("tree/a/b/c.htm");
  fs::create_directory_symlink(at("tree/a").toStdString(), at("tree/folder-link").toStdString());
  fs::create_symlink(at("tree/b.txt").toStdString(), at("tree/file-link").toStdString());
  fs::create_directories(at("tree/empty").toStdString());

  ASSERT_TRUE(dropOnto(form, {loose, at("tree"), loose}));
  waitForListing(window, 8);
  EXPECT_EQ(window.fileScanEntries(),
            QStringList({"/old.txt - Minus"}) +
                marked({loose, at("tree/a.txt"), at("tree/a/b/c.htm"), at("tree/a/z.txt"),
                        at("tree/b.txt"), at("tree/file-link"), loose},
                       " + Plus "));
  EXPECT_TRUE(window.dialogs.calls.empty());
}

TEST_F(FolderDrop, ShiftQueuesRemoveFiles) {
  MainWindow& form = window.open();
  const QString loose = make("loose.txt");
  make("tree/one.txt");
  make("tree/two/three.txt");
  ASSERT_TRUE(dropOnto(form, {at("tree"), loose}, Qt::ShiftModifier));
  waitForListing(window, 3);
  EXPECT_EQ(window.fileScanEntries(),
            marked({at("tree/one.txt"), at("tree/two/three.txt"), loose}, " - Minus"));
  // Files alone are queued at once, with the same rule.
  ASSERT_TRUE(dropOnto(form, {loose}, Qt::ShiftModifier));
  ASSERT_TRUE(dropOnto(form, {loose}));
  EXPECT_EQ(window.fileScanEntries().mid(3), QStringList({loose + " - Minus", loose + " + Plus "}));
}

// Permissions bind the walk only when it does not run as root; root gives up
// its rights for the drop and takes them back after it. The folders then lie
// where every user may pass.
TEST_F(FolderDrop, AnUnreadableFolderIsOneEntryOfItsOwnThatTheScanDenies) {
  MainWindow& form = window.open();
  QTemporaryDir open(QStringLiteral("/tmp/folder-drop-XXXXXX"));
  fs::permissions(open.path().toStdString(), fs::perms::owner_all | fs::perms::group_read |
                                                 fs::perms::group_exec | fs::perms::others_read |
                                                 fs::perms::others_exec);
  const auto below = [&](const QString& relative) { return open.filePath(relative); };
  for (const char* file : {"tree/before.txt", "tree/locked/secret.txt", "tree/next/after.txt"}) {
    const QString name = QString::fromLatin1(file);
    fs::create_directories(fs::path(below(name).toStdString()).parent_path());
    std::ofstream(below(name).toStdString())
        << "http://" << name.section('/', -1).section('.', 0, 0).toStdString() << ".example/\n";
  }
  fs::permissions(below("tree/locked").toStdString(), fs::perms::none);
  const bool root = ::geteuid() == 0;
  ASSERT_TRUE(!root || ::seteuid(kNobody) == 0);
  const bool dropped = dropOnto(form, {below("tree")});
  waitForListing(window, 3);
  ASSERT_TRUE(!root || ::seteuid(0) == 0);
  fs::permissions(below("tree/locked").toStdString(), fs::perms::owner_all);
  ASSERT_TRUE(dropped);
  EXPECT_EQ(window.fileScanEntries(),
            marked({below("tree/before.txt"), below("tree/locked"), below("tree/next/after.txt")},
                   " + Plus "));

  window.scan();
  EXPECT_EQ(window.fileScanEntries(),
            QStringList({below("tree/before.txt") + " + Plus  - Scan Completed",
                         below("tree/locked") + " + Plus  - Access Denied",
                         below("tree/next/after.txt") + " + Plus  - Scan Completed"}));
  EXPECT_EQ(window.addresses(),
            (std::vector<std::string>{"http://after.example/", "http://before.example/"}));
  EXPECT_TRUE(window.dialogs.calls.empty());
}

// From the drop to the last entry queued the window is busy and waits: the
// progress window shows the count found, then the entries being listed.
TEST_F(FolderDrop, ShowsTheCountFoundAndHoldsTheWindowBusy) {
  MainWindow& form = window.open();
  constexpr int kFiles = 5000;
  for (int i = 0; i < kFiles; ++i) {
    make(QStringLiteral("big/%1/%2.txt").arg(i % 10).arg(i, 5, 10, QLatin1Char('0')), "");
  }
  const QString loose = make("loose.txt");
  MessageRecorder messages(window.progressMessage());
  int triesWhileListing = 0;
  // Tried at every pass of the event loop while the progress window is up.
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, &form, [&] {
    if (!window.progressWindow().isVisible()) return;
    ++triesWhileListing;
    EXPECT_TRUE(inWaitState());
    EXPECT_FALSE(window.toolbar().isEnabled());
    EXPECT_FALSE(dropOnto(form, {loose}));
    window.trigger("clearFileScanList");
    window.runHandler("scanFiles");
    EXPECT_FALSE(form.close());
  });
  poll.start();

  ASSERT_TRUE(dropOnto(form, {at("big")}));
  // Refused between the drop and the start of the listing too.
  EXPECT_FALSE(dropOnto(form, {loose}));
  window.runHandler("scanFiles");
  waitForListing(window, kFiles);
  poll.stop();

  EXPECT_GT(triesWhileListing, 0);
  EXPECT_TRUE(window.fileScanEntries().filter(" - Scan Completed").isEmpty());
  EXPECT_TRUE(window.fileScanEntries().filter("loose").isEmpty());
  ASSERT_FALSE(messages.messages.empty());
  EXPECT_EQ(messages.messages.front(), "Finding Files (0 so far)....Please Wait");
  EXPECT_NE(std::find(messages.messages.begin(), messages.messages.end(),
                      "Finding Files (5,000 so far)....Please Wait"),
            messages.messages.end());
  EXPECT_EQ(messages.messages.back(), "Listing Files....Please Wait");
  EXPECT_EQ(window.gauge().progress(), window.gauge().maxValue());
  EXPECT_EQ(window.fileScanModel().entry(0), at("big/0/00000.txt") + " + Plus ");
  EXPECT_EQ(window.fileScanModel().entry(kFiles - 1), at("big/9/04999.txt") + " + Plus ");
}

}  // namespace
}  // namespace tamberlin::ui
