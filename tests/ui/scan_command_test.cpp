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
#include "scan_fixture.h"
#include "ui/Aboutunit/TAboutBox.h"
#include "ui/Unit2/TGauge.h"
#include "ui/main/TStatusBar.h"
#include "ui/main/command_table.h"
#include "ui/main/scan_controller.h"

namespace {

// Reads a fixed text in small pieces, noting the window at its first read, and
// fails after `failAfter` bytes when that is set.
class WatchedSource : public tamberlin::ByteSource {
 public:
  WatchedSource(std::string content, std::function<void()> firstRead, std::size_t failAfter)
      : content_(std::move(content)), firstRead_(std::move(firstRead)), failAfter_(failAfter) {}
  std::uint64_t size() override { return content_.size(); }
  std::size_t read(char* buffer, std::size_t capacity) override {
    if (firstRead_) std::exchange(firstRead_, {})();
    if (at_ >= failAfter_) throw tamberlin::Failure("medium failed");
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

constexpr std::size_t kNeverFails = std::string::npos;

TEST(Scan, ScansPendingEntriesInListOrderAndRefillsTheListOnce) {
  ScanWindow window;
  TForm1& form = window.open();
  window.fillList({"http://hand.example/"});
  form.listbox1->setSelected(0, true);
  const QString a = window.file("a.txt", "see http://B.example/x. and ftp://files.example/f\n");
  const QString b = window.file("b.htm", "<a href=\"http://a.example/\">x</a>");
  const QString gone = window.files.filePath("gone.txt");
  form.ListBox5->addItems({"/done.txt + Plus  - Scan Completed"});
  window.add({a, gone});
  form.ListBox5->addItems({"/failed.txt - Minus - Access Denied"});
  window.add({b});
  form.overflowFilesSaved = 4;
  window.scan();

  EXPECT_EQ(window.fileScanList(),
            QStringList({a + " + Plus  - Scan Completed", gone + " + Plus  - Access Denied",
                         b + " + Plus  - Scan Completed"}));
  EXPECT_EQ(window.opened,
            (std::vector<std::string>{a.toStdString(), gone.toStdString(), b.toStdString()}));
  EXPECT_EQ(window.addresses(),
            (std::vector<std::string>{"ftp://files.example/f", "http://a.example/",
                                      "http://b.example/x", "http://hand.example/"}));
  EXPECT_EQ(form.listbox1->selectedCount(), 0);
  EXPECT_FALSE(form.busy);
  EXPECT_EQ(form.overflowFilesSaved, 0);
  EXPECT_FALSE(form.Form2->isVisible());
  EXPECT_TRUE(form.Panel1->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(form.StatusBar1->panelText(), "Addresses Displayed: 4   Selected: 0   Files Saved:  0");
  EXPECT_EQ(form.StatusBar2->panelText(), "File Scan List");
  EXPECT_TRUE(window.dialogs.callsOf("errorReport").empty());
}

TEST(Scan, ShowsWhatItDoesInTheProgressWindowAndOverTheFileList) {
  ScanWindow window;
  TForm1& form = window.open();
  MessageRecorder recorder(form.Form2->Label1);
  const std::string content = "http://one.example/ " + std::string(5000, ' ');
  const QString a = window.file("a.txt", content);
  QString label;
  QString messageWhileReading;
  int gaugeMaximum = -1;
  bool gaugeShown = false;
  // Bigger than two reads and not readable at offsets, the file is read by the
  // run itself once the window shows it, not ahead of it by a worker.
  form.scanOptions.readSize = 1024;
  form.scanOptions.opener = [&](const std::string&) {
    return std::make_unique<WatchedSource>(
        content,
        [&] {
          onWindowThread(form, [&] {
            label = form.StatusBar2->panelText();
            messageWhileReading = form.Form2->Label1->text();
            gaugeMaximum = form.Form2->Gauge1->maxValue();
            gaugeShown = form.Form2->Gauge1->isVisible();
          });
        },
        kNeverFails);
  };
  window.add({a});
  window.scan();

  EXPECT_EQ(label, "Scanning File : " + a);
  EXPECT_EQ(messageWhileReading, "Scanning File....Please Wait");
  EXPECT_EQ(gaugeMaximum, static_cast<int>(content.size()));
  EXPECT_TRUE(gaugeShown);
  EXPECT_EQ(recorder.messages, (std::vector<QString>{"Preparing to Scan Files....Please Wait",
                                                     "Scanning File....Please Wait",
                                                     "Rebuilding List Indexes....Please Wait"}));
  EXPECT_EQ(form.Form2->Gauge1->progress(), 0);
  EXPECT_FALSE(form.Form2->Gauge1->isVisible());
}

TEST(Scan, WithNothingPendingItOnlyDropsFinishedEntriesAndRefills) {
  ScanWindow window;
  TForm1& form = window.open();
  window.fillList({"http://b.example/", "http://a.example/"});
  form.listbox1->setSelected(1, true);
  // A path that itself holds a result text reads as finished.
  const QString odd = window.file("x - Scan Completed.txt", "http://odd.example/");
  window.add({odd});
  form.ListBox5->addItems({"/y.txt - Minus - Access Denied"});
  window.scan();
  EXPECT_EQ(form.ListBox5->count(), 0);
  EXPECT_TRUE(window.opened.empty());
  EXPECT_EQ(window.addresses(),
            (std::vector<std::string>{"http://a.example/", "http://b.example/"}));
  EXPECT_EQ(form.listbox1->selectedCount(), 0);
  EXPECT_EQ(form.selectedCount, 0);
}

struct OrderCase {
  const char* name;
  bool removeFirst;
  bool addressStays;
};

class ScanOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(ScanOrder, PendingEntriesAreHandledStrictlyInListOrder) {
  ScanWindow window;
  window.open();
  const QString adds = window.file("adds.txt", "http://shared.example/ http://other.example/");
  const QString removes = window.file("removes.txt", "http://shared.example/");
  if (GetParam().removeFirst) {
    window.remove({removes});
    window.add({adds});
  } else {
    window.add({adds});
    window.remove({removes});
  }
  window.scan();
  std::vector<std::string> expected = {"http://other.example/"};
  if (GetParam().addressStays) expected.push_back("http://shared.example/");
  EXPECT_EQ(window.addresses(), expected);
}

INSTANTIATE_TEST_SUITE_P(Scan, ScanOrder,
                         ::testing::Values(OrderCase{"RemoveBeforeAdd", true, true},
                                           OrderCase{"AddBeforeRemove", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Scan, AHandEntryWithACapitalIsNeitherRemovedNorDoubled) {
  ScanWindow window;
  window.open();
  window.fillList({"http://www.Example.com/", "http://kept.example/"});
  const QString small = window.file("small.txt", "http://www.example.com/ http://absent.example/");
  window.remove({small});
  window.add({small});
  window.scan();
  EXPECT_EQ(window.addresses(),
            (std::vector<std::string>{"http://absent.example/", "http://kept.example/",
                                      "http://www.Example.com/"}));
}

TEST(Scan, TheSameFileIsScannedOncePerEntry) {
  ScanWindow window;
  window.open();
  const QString path = window.file("a.txt", "http://a.example/");
  std::filesystem::permissions(path.toStdString(), std::filesystem::perms::owner_read);
  window.add({path});
  window.add({path});
  window.scan();
  EXPECT_EQ(window.opened.size(), 2u);
  EXPECT_EQ(window.fileScanList(),
            QStringList({path + " + Plus  - Scan Completed", path + " + Plus  - Scan Completed"}));
  EXPECT_EQ(window.addresses(), std::vector<std::string>{"http://a.example/"});
}

TEST(Scan, AFileQueuedThenDeletedEndsAccessDenied) {
  ScanWindow window;
  window.open();
  const QString path = window.file("a.txt", "http://a.example/");
  window.add({path});
  QFile::remove(path);
  window.scan();
  EXPECT_EQ(window.fileScanList(), QStringList({path + " + Plus  - Access Denied"}));
  EXPECT_TRUE(window.addresses().empty());
}

TEST(Scan, AFileThatFailsMidReadKeepsWhatWasReadBefore) {
  ScanWindow window;
  TForm1& form = window.open();
  window.fillList({"http://hand.example/"});
  const std::string content =
      "http://early.example/ " + std::string(4000, ' ') + "http://late.example/";
  const QString bad = window.file("bad.txt", content);
  form.scanOptions.opener = [&](const std::string& path) -> std::unique_ptr<tamberlin::ByteSource> {
    if (path != bad.toStdString()) return tamberlin::openFileForScan(path);
    return std::make_unique<WatchedSource>(content, nullptr, 3000);
  };
  const QString good = window.file("good.txt", "http://good.example/");
  window.add({bad, good});
  window.scan();
  EXPECT_EQ(window.fileScanList(),
            QStringList({bad + " + Plus  - Access Denied", good + " + Plus  - Scan Completed"}));
  EXPECT_EQ(window.addresses(),
            (std::vector<std::string>{"http://early.example/", "http://good.example/",
                                      "http://hand.example/"}));
  EXPECT_TRUE(window.dialogs.callsOf("errorReport").empty());
  EXPECT_FALSE(form.busy);
}

// Every command the user can reach, triggered while the run is in progress,
// finds busy set and changes nothing; the run goes on undisturbed.
TEST(Scan, EveryCommandDoesNothingDuringTheRun) {
  ScanWindow window;
  TForm1& form = window.open();
  window.fillList({"http://hand.example/", "http://second.example/"});
  form.listbox1->setSelected(1, true);
  form.Displaystatus();
  const QString a = window.file("a.txt", "http://a.example/");
  const QString b = window.file("b.txt", "http://b.example/");
  window.add({a, b});
  const std::size_t dialogsBefore = window.dialogs.calls.size();
  window.dialogs.openAnswers.push_back(QStringList{a});
  window.dialogs.confirmAnswers = {true, true, true};
  window.dialogs.inputAnswers.push_back(QString("http://typed.example/"));
  window.dialogs.saveAnswers.push_back(window.files.filePath("out.txt"));

  std::vector<QStringList> listsSeen;
  int passesWhileIdle = 0;
  const auto tryEveryCommand = [&] {
    if (!form.busy) {
      ++passesWhileIdle;
      return;
    }
    const std::vector<std::string> addresses = window.addresses();
    const int selected = form.listbox1->selectedCount();
    const QStringList files = window.fileScanList();
    for (const Command& command : kCommands) {
      if (!command.obeysBusy) continue;
      form.runCommand(command.handler);
      if (auto* action = qobject_cast<QAction*>(form.control(command.menuName))) action->trigger();
    }
    EXPECT_FALSE(form.close());
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(a)});
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&form, &drop);
    EXPECT_EQ(window.addresses(), addresses);
    EXPECT_EQ(form.listbox1->selectedCount(), selected);
    EXPECT_EQ(window.fileScanList(), files);
    listsSeen.push_back(files);
  };
  // At every pass of the window's event loop while the Scan command runs ...
  QTimer barrage;
  barrage.setInterval(0);
  QObject::connect(&barrage, &QTimer::timeout, &form, tryEveryCommand);
  // ... and for certain between the two files.
  form.scanOptions.opener = [&](const std::string& path) {
    if (path == b.toStdString()) {
      onWindowThread(form, [&] {
        tryEveryCommand();
        EXPECT_EQ(window.addresses(),
                  (std::vector<std::string>{"http://hand.example/", "http://second.example/"}))
            << "the list on screen stays as it was until the run's end";
        EXPECT_EQ(form.listbox1->selectedCount(), 1);
      });
    }
    window.opened.push_back(path);
    return tamberlin::openFileForScan(path);
  };
  barrage.start();
  window.scan();
  barrage.stop();

  EXPECT_EQ(passesWhileIdle, 0);
  EXPECT_EQ(window.dialogs.calls.size(), dialogsBefore);
  EXPECT_NE(std::find(listsSeen.begin(), listsSeen.end(),
                      QStringList({a + " + Plus  - Scan Completed", b + " + Plus "})),
            listsSeen.end())
      << "a pass between the two files";
  EXPECT_EQ(window.opened.size(), 2u);
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(window.fileScanList(),
            QStringList({a + " + Plus  - Scan Completed", b + " + Plus  - Scan Completed"}));
  EXPECT_EQ(window.addresses(),
            (std::vector<std::string>{"http://a.example/", "http://b.example/",
                                      "http://hand.example/", "http://second.example/"}));
  EXPECT_EQ(form.listbox1->selectedCount(), 0);
}

// The window handles its events while the engine is inside a read, with no
// call from the engine to let them through.
TEST(Scan, TheWindowAnswersWhileAFileIsBeingRead) {
  ScanWindow window;
  TForm1& form = window.open();
  const std::string content = "http://a.example/";
  const QString a = window.file("a.txt", content);
  bool answered = false;
  form.scanOptions.opener = [&](const std::string&) {
    return std::make_unique<WatchedSource>(
        content,
        [&] {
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

// About opened during the run shows while the run goes on to its end.
TEST(Scan, AboutCanBeOpenedWhileTheRunGoesOn) {
  ScanWindow window;
  TForm1& form = window.open();
  const QString a = window.file("a.txt", "http://a.example/");
  const QString b = window.file("b.txt", "http://b.example/");
  window.add({a, b});
  form.scanOptions.opener = [&](const std::string& path) {
    if (path == a.toStdString()) {
      QMetaObject::invokeMethod(
          &form, [&] { form.runCommand(&TForm1::About1Click); }, Qt::QueuedConnection);
    }
    return tamberlin::openFileForScan(path);
  };
  bool aboutShown = false;
  bool runEndedUnderIt = false;
  QTimer watcher;
  watcher.setInterval(1);
  QObject::connect(&watcher, &QTimer::timeout, &form, [&] {
    auto* about = qobject_cast<TAboutBox*>(QApplication::activeModalWidget());
    if (about == nullptr) return;
    aboutShown = true;
    if (form.Form2->isVisible() || form.listbox1->count() < 2) return;
    runEndedUnderIt = form.busy;
    about->reject();
  });
  watcher.start();
  window.scan();
  watcher.stop();
  EXPECT_TRUE(aboutShown);
  EXPECT_TRUE(runEndedUnderIt) << "the run's last steps came while About was open";
  EXPECT_FALSE(form.busy);
  EXPECT_EQ(window.addresses(),
            (std::vector<std::string>{"http://a.example/", "http://b.example/"}));
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(ScanController, AGaugeOverSeveralGibibytesShowsTheRightPercentage) {
  ScanWindow window;
  TForm1& form = window.open();
  ScanController host(form);
  const std::uint64_t size = std::uint64_t{6} << 30;
  host.showProgress(true, size, 0, "Scanning File....Please Wait");
  host.setGaugePosition(size / 4 * 3);
  EXPECT_EQ(form.Form2->Gauge1->percentDone(), 75);
  host.setGaugePosition(size);
  EXPECT_EQ(form.Form2->Gauge1->percentDone(), 100);
}

}  // namespace
