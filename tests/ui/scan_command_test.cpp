// The Scan command in the window: list order, the progress window and labels, the
// address list refilled once, the busy rule during the run, and files that fail.
#include <gtest/gtest.h>

#include <QAction>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>
#include <chrono>
#include <filesystem>
#include <future>

#include "core/failure.h"
#include "progress_recorder.h"
#include "ui/dialogs/about_dialog.h"
#include "window_fixture.h"

namespace tamberlin::ui {
namespace {

// Reads a fixed text in small pieces, noting the window at its first read, and
// fails after `failAfter` bytes when that is set.
class WatchedSource : public ByteSource {
 public:
  // An empty firstRead is allowed and means that nothing is noted.
  WatchedSource(std::string content, std::function<void()> firstRead, std::size_t failAfter)
      : content_(std::move(content)), firstRead_(std::move(firstRead)), failAfter_(failAfter) {}
  std::uint64_t size() override { return content_.size(); }
  std::size_t read(char* buffer, std::size_t capacity) override {
    // The callback is swapped out before it is called, so it runs once only, at the first read.
    if (firstRead_) std::exchange(firstRead_, {})();
    // The exception comes only on the read after the limit is reached, so the bytes before it have
    // already been handed over.
    if (at_ >= failAfter_) throw Failure("medium failed");
    // A read stops at the buffer's size, the end of the text or the failure point, whichever is
    // nearest. At the end of the text this gives 0, which marks the end of the source.
    const std::size_t n = std::min({capacity, content_.size() - at_, failAfter_ - at_});
    content_.copy(buffer, n, at_);
    at_ += n;
    return n;
  }

 private:
  std::string content_;
  std::function<void()> firstRead_;
  std::size_t failAfter_;
  std::size_t at_ = 0;
};

// The largest size_t value, a limit that no text here reaches.
constexpr std::size_t kNeverFails = std::string::npos;

TEST(Scan, ScansPendingEntriesInListOrderAndRefillsTheListOnce) {
  WindowFixture window;
  window.open();
  // The address starts out selected, so the selected count of zero at the end shows that the
  // refill drops the selection.
  window.fill({"http://hand.example/"}, {0});
  const QString a = window.file("a.txt", "see http://B.example/x. and ftp://files.example/f\n");
  const QString b = window.file("b.htm", "<a href=\"http://a.example/\">x</a>");
  // This path is queued but never written to disk, so opening it fails during the run.
  const QString gone = window.files.filePath("gone.txt");
  // Appended straight to the model with a result text, this entry counts as finished. It and the
  // failed one below are dropped by the run and never opened.
  window.fileScanModel().append({"/done.txt + Plus  - Scan Completed"});
  window.add({a, gone});
  window.fileScanModel().append({"/failed.txt - Minus - Access Denied"});
  window.add({b});
  window.scan();

  EXPECT_EQ(window.fileScanEntries(),
            QStringList({a + " + Plus  - Scan Completed", gone + " + Plus  - Access Denied",
                         b + " + Plus  - Scan Completed"}));
  // The missing file was tried in its turn, and its failure did not stop the file after it.
  EXPECT_EQ(window.opened,
            (std::vector<std::string>{a.toStdString(), gone.toStdString(), b.toStdString()}));
  // The host B.example comes out in small letters and without the full stop that ended the phrase.
  // The address typed in by hand stays, and the list is in sorted order.
  EXPECT_EQ(window.addresses(),
            (std::vector<std::string>{"ftp://files.example/f", "http://a.example/",
                                      "http://b.example/x", "http://hand.example/"}));
  EXPECT_EQ(window.addressList().selectedCount(), 0);
  EXPECT_TRUE(window.settled());
  EXPECT_EQ(window.countsLine(), "Addresses Displayed: 4   Selected: 0   Files Saved:  0");
  EXPECT_EQ(window.barText("fileScanLabel"), "File Scan List");
  EXPECT_TRUE(window.dialogs.callsOf("errorReport").empty());
}

TEST(Scan, ShowsWhatItDoesInTheProgressWindowAndOverTheFileList) {
  WindowFixture window;
  // Bigger than two reads and not readable at offsets, the file is read by the
  // run itself once the window shows it, not ahead of it by a worker.
  window.readSize = 1024;
  MainWindow& form = window.open();
  MessageRecorder recorder(window.progressMessage());
  // The text is 20 characters and 5000 spaces, 5020 bytes in all, against a read size of 1024.
  const std::string content = "http://one.example/ " + std::string(5000, ' ');
  const QString a = window.file("a.txt", content);
  QString label;
  QString messageWhileReading;
  int gaugeMaximum = -1;
  bool gaugeShown = false;
  window.opener = [&](const std::string&) {
    return std::make_unique<WatchedSource>(
        content,
        [&] {
          // The label is drawn on the window's thread while this callback runs on another, so it
          // waits until the idle caption has gone before looking.
          waitUntilShown(form, [&] { return window.barText("fileScanLabel") != "File Scan List"; });
          // Widgets may be touched only on the window's thread, so all four values are taken there
          // in one visit.
          onWindowThread(form, [&] {
            label = window.barText("fileScanLabel");
            messageWhileReading = window.progressMessage().text();
            gaugeMaximum = window.gauge().maxValue();
            gaugeShown = window.gauge().isVisible();
          });
        },
        kNeverFails);
  };
  window.add({a});
  window.scan();

  EXPECT_EQ(label, "Scanning File : " + a);
  EXPECT_EQ(messageWhileReading, "Scanning File....Please Wait");
  // The gauge counts bytes, so its maximum is the file's size, 5020.
  EXPECT_EQ(gaugeMaximum, static_cast<int>(content.size()));
  EXPECT_TRUE(gaugeShown);
  // The recorder keeps the messages in order, including those replaced too quickly to be seen on
  // screen.
  EXPECT_EQ(recorder.messages, (std::vector<QString>{"Preparing to Scan Files....Please Wait",
                                                     "Scanning File....Please Wait",
                                                     "Rebuilding List Indexes....Please Wait"}));
  EXPECT_EQ(window.gauge().progress(), 0);
  EXPECT_FALSE(window.gauge().isVisible());
}

TEST(Scan, WithNothingPendingItOnlyDropsFinishedEntriesAndRefills) {
  WindowFixture window;
  window.open();
  window.fill({"http://b.example/", "http://a.example/"}, {1});
  // A path that itself holds a result text reads as finished.
  const QString odd = window.file("x - Scan Completed.txt", "http://odd.example/");
  window.add({odd});
  window.fileScanModel().append({"/y.txt - Minus - Access Denied"});
  window.scan();
  EXPECT_EQ(window.fileScanModel().count(), 0);
  // The odd file exists and holds an address, yet it was not opened and its address is absent from
  // the list.
  EXPECT_TRUE(window.opened.empty());
  EXPECT_EQ(window.addresses(),
            (std::vector<std::string>{"http://a.example/", "http://b.example/"}));
  // The refill happens even with no file to scan, and it clears the selection as after a full run.
  EXPECT_EQ(window.addressList().selectedCount(), 0);
  EXPECT_EQ(window.shownSelected(), 0);
}

// The same two files are queued in either order; only the fate of the address they share differs.
struct OrderCase {
  const char* name;
  bool removeFirst;
  bool addressStays;
};

class ScanOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ScanOrder, PendingEntriesAreHandledStrictlyInListOrder) {
  WindowFixture window;
  window.open();
  const QString adds = window.file("adds.txt", "http://shared.example/ http://other.example/");
  const QString removes = window.file("removes.txt", "http://shared.example/");
  if (GetParam().removeFirst) {
    // The removal comes first and finds nothing to take out, so the later file adds both
    // addresses. In the other order the shared address is added and then removed.
    window.remove({removes});
    window.add({adds});
  } else {
    window.add({adds});
    window.remove({removes});
  }
  window.scan();
  std::vector<std::string> expected = {"http://other.example/"};
  // "other" sorts before "shared", so appending keeps the expected list in order.
  if (GetParam().addressStays) expected.push_back("http://shared.example/");
  EXPECT_EQ(window.addresses(), expected);
}

// The case names become part of the test names, where GoogleTest allows no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Scan, ScanOrder,
                         ::testing::Values(OrderCase{"RemoveBeforeAdd", true, true},
                                           OrderCase{"AddBeforeRemove", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Scan, AHandEntryWithACapitalIsNeitherRemovedNorDoubled) {
  WindowFixture window;
  window.open();
  window.fill({"http://www.Example.com/", "http://kept.example/"});
  const QString small = window.file("small.txt", "http://www.example.com/ http://absent.example/");
  // The file's small-letter address does not match the entry typed with a capital, so the removal
  // leaves that entry alone. The adding pass that follows puts no small-letter twin beside it. The
  // absent address is not there to remove, and is then added.
  window.remove({small});
  window.add({small});
  window.scan();
  EXPECT_EQ(window.addresses(),
            (std::vector<std::string>{"http://absent.example/", "http://kept.example/",
                                      "http://www.Example.com/"}));
}

TEST(Scan, TheSameFileIsScannedOncePerEntry) {
  WindowFixture window;
  window.open();
  const QString path = window.file("a.txt", "http://a.example/");
  // Only the owner's read permission is left, so the scan has to manage without write access to
  // the file.
  std::filesystem::permissions(path.toStdString(), std::filesystem::perms::owner_read);
  window.add({path});
  window.add({path});
  window.scan();
  // Both entries are opened and marked in their own right, although the address lands in the list
  // once.
  EXPECT_EQ(window.opened.size(), 2u);
  EXPECT_EQ(window.fileScanEntries(),
            QStringList({path + " + Plus  - Scan Completed", path + " + Plus  - Scan Completed"}));
  EXPECT_EQ(window.addresses(), std::vector<std::string>{"http://a.example/"});
}

TEST(Scan, AFileQueuedThenDeletedEndsAccessDenied) {
  WindowFixture window;
  window.open();
  const QString path = window.file("a.txt", "http://a.example/");
  window.add({path});
  // The file exists when it is queued and is gone when the run reaches it, so the failure shows up
  // in the entry and not at the time of adding.
  QFile::remove(path);
  window.scan();
  EXPECT_EQ(window.fileScanEntries(), QStringList({path + " + Plus  - Access Denied"}));
  EXPECT_TRUE(window.addresses().empty());
}

TEST(Scan, AFileThatFailsMidReadKeepsWhatWasReadBefore) {
  WindowFixture window;
  window.open();
  window.fill({"http://hand.example/"});
  // The early address ends within the first 22 characters and the late one starts at 4022. A
  // failure after 3000 bytes therefore falls in the spaces between them, and only the early
  // address is found.
  const std::string content =
      "http://early.example/ " + std::string(4000, ' ') + "http://late.example/";
  const QString bad = window.file("bad.txt", content);
  window.opener = [&](const std::string& path) -> std::unique_ptr<ByteSource> {
    // Other paths go to the real opener, so the good file shows that the run continues after the
    // failure.
    if (path != bad.toStdString()) return openFileForScan(path);
    return std::make_unique<WatchedSource>(content, nullptr, 3000);
  };
  const QString good = window.file("good.txt", "http://good.example/");
  window.add({bad, good});
  window.scan();
  EXPECT_EQ(window.fileScanEntries(),
            QStringList({bad + " + Plus  - Access Denied", good + " + Plus  - Scan Completed"}));
  EXPECT_EQ(window.addresses(),
            (std::vector<std::string>{"http://early.example/", "http://good.example/",
                                      "http://hand.example/"}));
  // A failed file is reported by its entry's text alone, with no error dialog.
  EXPECT_TRUE(window.dialogs.callsOf("errorReport").empty());
  EXPECT_TRUE(window.settled());
}

// Every command the user can reach, triggered while the run is in progress,
// finds busy set and changes nothing; the run goes on undisturbed.
TEST(Scan, EveryCommandDoesNothingDuringTheRun) {
  // showAbout is left out on purpose: it stays usable during a run, as the last test shows.
  const char* const kRefused[] = {
      "addFiles",         "addRemoveFiles",    "scanFiles",           "clearFileScanList",
      "saveListAsText",   "saveListAsWebPage", "saveSelectionAsText", "saveSelectionAsWebPage",
      "editPreferences",  "exitProgram",       "addAddress",          "copySelection",
      "selectContaining", "deleteSelection",   "selectNone",          "invertSelection",
      "selectAll"};
  WindowFixture window;
  MainWindow& form = window.open();
  window.fill({"http://hand.example/", "http://second.example/"}, {1});
  const QString a = window.file("a.txt", "http://a.example/");
  const QString b = window.file("b.txt", "http://b.example/");
  window.add({a, b});
  const std::size_t dialogsBefore = window.dialogs.calls.size();
  // Answers are ready for the open, confirm, input and save dialogs, so a command that got past
  // the busy rule could carry on and leave a change for the checks to find.
  window.dialogs.openAnswers.push_back(QStringList{a});
  window.dialogs.confirmAnswers = {true, true, true};
  window.dialogs.inputAnswers.push_back(QString("http://typed.example/"));
  window.dialogs.saveAnswers.push_back(window.files.filePath("out.txt"));

  std::vector<QStringList> listsSeen;
  // Takes a snapshot of addresses, selection and file entries, tries everything, then compares.
  // The snapshot is taken anew each time because the run itself changes the file entries between
  // passes.
  const auto tryEveryCommand = [&] {
    const std::vector<std::string> addresses = window.addresses();
    const int selected = window.addressList().selectedCount();
    const QStringList files = window.fileScanEntries();
    for (const char* name : kRefused) {
      window.runHandler(name);
      window.trigger(name);
    }
    // close() returns false when the window refuses its close event, so the window stays open
    // during the run.
    EXPECT_FALSE(form.close());
    // Dropping a file is another way of adding entries, and it reaches the window as an event and
    // not as a command.
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(a)});
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &drop);
    EXPECT_EQ(window.addresses(), addresses);
    EXPECT_EQ(window.addressList().selectedCount(), selected);
    EXPECT_EQ(window.fileScanEntries(), files);
    listsSeen.push_back(files);
  };
  // At every pass of the window's event loop while the Scan command runs ...
  QTimer barrage;
  // An interval of zero fires whenever the event loop has nothing else waiting, so the number of
  // passes varies from run to run. That is why the opener below also forces one at a known point.
  barrage.setInterval(0);
  QObject::connect(&barrage, &QTimer::timeout, &form, tryEveryCommand);
  // ... and for certain between the two files.
  window.opener = [&](const std::string& path) {
    if (path == b.toStdString()) {
      // A worker may open b before a's result is drawn: b waits for it.
      EXPECT_TRUE(waitUntilShown(form, [&] {
        return window.fileScanEntries().value(0) == a + " + Plus  - Scan Completed";
      }));
      // At this moment a is finished and b is still pending, and the addresses from a are not yet
      // on screen.
      onWindowThread(form, [&] {
        tryEveryCommand();
        EXPECT_EQ(window.addresses(),
                  (std::vector<std::string>{"http://hand.example/", "http://second.example/"}))
            << "the list on screen stays as it was until the run's end";
        EXPECT_EQ(window.addressList().selectedCount(), 1);
      });
    }
    // This opener takes the place of the one that records paths, so it records them itself for the
    // count of two checked below.
    window.opened.push_back(path);
    return openFileForScan(path);
  };
  barrage.start();
  window.scan();
  barrage.stop();

  // None of the refused commands got as far as asking the user anything.
  EXPECT_EQ(window.dialogs.calls.size(), dialogsBefore);
  // One recorded pass must show a completed and b still without a result, which proves that the
  // commands were tried in the middle of the run.
  EXPECT_NE(std::find(listsSeen.begin(), listsSeen.end(),
                      QStringList({a + " + Plus  - Scan Completed", b + " + Plus "})),
            listsSeen.end())
      << "a pass between the two files";
  EXPECT_EQ(window.opened.size(), 2u);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(window.fileScanEntries(),
            QStringList({a + " + Plus  - Scan Completed", b + " + Plus  - Scan Completed"}));
  EXPECT_EQ(window.addresses(),
            (std::vector<std::string>{"http://a.example/", "http://b.example/",
                                      "http://hand.example/", "http://second.example/"}));
  EXPECT_EQ(window.addressList().selectedCount(), 0);
}

// The window handles its events while the engine is inside a read, with no
// call from the engine to let them through.
TEST(Scan, TheWindowAnswersWhileAFileIsBeingRead) {
  WindowFixture window;
  MainWindow& form = window.open();
  const std::string content = "http://a.example/";
  const QString a = window.file("a.txt", content);
  bool answered = false;
  window.opener = [&](const std::string&) {
    return std::make_unique<WatchedSource>(
        content,
        [&] {
          // The reading thread posts a call to the window and blocks until it is handled. If the
          // read took place on the window's own thread, the posted call could not run and the wait
          // would end in a timeout.
          std::promise<void> handled;
          QMetaObject::invokeMethod(
              &form, [&] { handled.set_value(); }, Qt::QueuedConnection);
          // A bound only so that a window that never answers fails the test
          // instead of hanging it.
          answered =
              handled.get_future().wait_for(std::chrono::seconds(30)) == std::future_status::ready;
        },
        kNeverFails);
  };
  window.add({a});
  window.scan();
  EXPECT_TRUE(answered);
  EXPECT_EQ(window.addresses(), std::vector<std::string>{"http://a.example/"});
}

// About opened during the run shows while the run goes on to its end, and the
// Scan command holds the other commands off until it has returned.
TEST(Scan, AboutCanBeOpenedWhileTheRunGoesOn) {
  WindowFixture window;
  MainWindow& form = window.open();
  const QString a = window.file("a.txt", "http://a.example/");
  const QString b = window.file("b.txt", "http://b.example/");
  window.add({a, b});
  window.opener = [&](const std::string& path) {
    if (path == a.toStdString()) {
      // The call is queued, so opening the file does not wait for the dialog: the scan goes on
      // while About runs its own event loop on the window's thread.
      QMetaObject::invokeMethod(
          &form, [&] { window.trigger("showAbout"); }, Qt::QueuedConnection);
    }
    return openFileForScan(path);
  };
  bool aboutShown = false;
  bool runEndedUnderIt = false;
  QTimer watcher;
  watcher.setInterval(1);
  // The timer keeps firing inside the dialog's event loop, which makes it the one place where the
  // test can act while About is open.
  QObject::connect(&watcher, &QTimer::timeout, &form, [&] {
    // The cast gives null both when no modal window is up and when it is some other one, and the
    // watcher then waits for its next tick.
    auto* about = qobject_cast<AboutDialog*>(QApplication::activeModalWidget());
    if (about == nullptr) return;
    aboutShown = true;
    // A hidden progress window together with both addresses in the list marks the end of the run's
    // own work.
    if (window.progressWindow().isVisible() || window.addressList().count() < 2) return;
    // The scan call has not returned yet, so this clear is refused and both entries must still be
    // there.
    window.runHandler("clearFileScanList");
    runEndedUnderIt = window.fileScanModel().count() == 2;
    // Closing About ends its event loop and lets the Scan command return; without this the test
    // would wait on the dialog.
    about->reject();
  });
  watcher.start();
  window.scan();
  watcher.stop();
  EXPECT_TRUE(aboutShown);
  EXPECT_TRUE(runEndedUnderIt) << "the run's last steps came while About was open";
  EXPECT_EQ(window.addresses(),
            (std::vector<std::string>{"http://a.example/", "http://b.example/"}));
  EXPECT_TRUE(window.settled());
  // The same command that was refused under the dialog now empties the file list.
  window.trigger("clearFileScanList");
  EXPECT_EQ(window.fileScanModel().count(), 0) << "the commands run again";
}

}  // namespace
}  // namespace tamberlin::ui
