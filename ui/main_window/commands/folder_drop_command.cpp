// Files and folders dropped on the window. A folder queues every file below it,
// which for a big folder takes a while: the walk runs on a thread of its own
// while the window shows the count found so far, and the list is filled in
// batches with the window's events handled between them. From the drop to the
// last batch the window is busy and in the wait state, as for the Scan command.
#include <QCoreApplication>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <exception>
#include <string>
#include <vector>

#include "core/folder_walk.h"
#include "ui/dialogs/progress_window.h"
#include "ui/main_window/folder_listing.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/running_flag.h"
#include "ui/main_window/wait_state.h"
#include "ui/widgets/file_scan_list_model.h"
#include "ui/widgets/stepper_field.h"

namespace tamberlin::ui {
namespace {

const char* const kFindingMessage = "Finding Files (%1 so far)....Please Wait";
const char* const kListingMessage = "Listing Files....Please Wait";
// Often enough to look alive, seldom enough to cost nothing.
constexpr std::chrono::milliseconds kCountEvery(50);
// Entries added between two passes of the event loop: a few milliseconds' work.
constexpr qsizetype kBatchSize = 1000;

bool isFolderPath(const QString& path) { return isFolder(QFile::encodeName(path).toStdString()); }

std::vector<std::string> markedEntries(const QStringList& paths, std::string_view mark) {
  std::vector<std::string> entries;
  entries.reserve(static_cast<std::size_t>(paths.size()));
  for (const QString& path : paths) {
    entries.push_back(QFile::encodeName(path).toStdString() + std::string(mark));
  }
  return entries;
}

QString foundText(std::size_t found) {
  return QString::fromLatin1(kFindingMessage)
      .arg(thousands(static_cast<int>(std::min<std::size_t>(found, INT32_MAX))));
}

}  // namespace

void MainWindow::queueDropped(const QStringList& paths, std::string_view mark) {
  if (std::none_of(paths.begin(), paths.end(), isFolderPath)) {
    queueFiles(paths, mark);
    return;
  }
  // Busy from the drop on. The listing starts once the drop is over, so that the
  // file manager is not kept waiting for its answer while the folders are walked.
  state_.commandRunning = true;
  QMetaObject::invokeMethod(
      this,
      [this, paths, mark] {
        try {
          listDroppedFolders(paths, mark);
        } catch (const std::exception& failure) {
          reportFailure(failure.what());
        }
      },
      Qt::QueuedConnection);
}

void MainWindow::listDroppedFolders(const QStringList& paths, std::string_view mark) {
  const RunningFlag running(state_.commandRunning);
  const WaitState wait = enterWaitState();
  ProgressWindow& progress = *controls_.progressWindow;
  progress.showProgress(false, 0, 0, foundText(0));
  progress.show();
  bool ended = false;  // touched on this thread only
  FolderListing listing(markedEntries(paths, mark), [this, &ended] {
    QMetaObject::invokeMethod(
        this, [&ended] { ended = true; }, Qt::QueuedConnection);
  });
  QTimer counter;
  counter.setInterval(kCountEvery);
  connect(&counter, &QTimer::timeout, this,
          [&] { progress.showProgress(false, 0, 0, foundText(listing.foundSoFar())); });
  counter.start();
  // As in the Scan command: not a nested exec(), which a quit would end early.
  while (!ended) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  counter.stop();
  progress.showProgress(false, 0, 0, foundText(listing.foundSoFar()));
  appendInBatches(listing.takeEntries());
}

void MainWindow::appendInBatches(const QStringList& entries) {
  ProgressWindow& progress = *controls_.progressWindow;
  const auto total = static_cast<int>(std::min<qsizetype>(entries.size(), INT32_MAX));
  progress.showProgress(true, total, 0, QString::fromLatin1(kListingMessage));
  for (qsizetype at = 0; at < entries.size(); at += kBatchSize) {
    controls_.fileScanEntries->append(entries.mid(at, kBatchSize));
    progress.showProgress(true, total,
                          static_cast<int>(std::min<qsizetype>(at + kBatchSize, total)),
                          QString::fromLatin1(kListingMessage));
    QCoreApplication::processEvents();
  }
}

}  // namespace tamberlin::ui
