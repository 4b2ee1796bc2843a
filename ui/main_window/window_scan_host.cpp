#include "ui/main_window/window_scan_host.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <exception>
#include <type_traits>
#include <utility>

#include "ui/dialogs/progress_window.h"
#include "ui/widgets/address_list_model.h"
#include "ui/widgets/file_scan_list_model.h"
#include "ui/widgets/panel_status_bar.h"
#include "ui/widgets/repaint_now.h"

namespace tamberlin::ui {
namespace {

// Often enough to look smooth; a repaint per file would cost more than the scan.
constexpr std::chrono::milliseconds kDrawEvery(20);

// Paths travel to the engine as the file system's bytes and come back the same way.
QString fromPathBytes(std::string_view bytes) {
  return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string toPathBytes(const QString& text) { return QFile::encodeName(text).toStdString(); }

QString fromAscii(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Runs `work` on the window's thread and answers its result there, its failure
// here. Called from the window's own thread it simply runs. From the scan's
// thread the call waits until the window's event loop has carried it out, so
// the window sees the engine's calls in the engine's order. A failure must not
// cross the event loop, so it travels back as an exception_ptr.
template <typename Work>
std::invoke_result_t<Work&> onWindowThread(QObject& window, Work work) {
  using Result = std::invoke_result_t<Work&>;
  if (QThread::currentThread() == window.thread()) return work();
  std::exception_ptr failure;
  std::optional<std::conditional_t<std::is_void_v<Result>, bool, Result>> result;
  QMetaObject::invokeMethod(
      &window,
      [&] {
        try {
          if constexpr (std::is_void_v<Result>) {
            work();
          } else {
            result.emplace(work());
          }
        } catch (...) {
          failure = std::current_exception();
        }
      },
      Qt::BlockingQueuedConnection);
  if (failure) std::rethrow_exception(failure);
  if constexpr (!std::is_void_v<Result>) return std::move(*result);
}

}  // namespace

WindowScanHost::WindowScanHost(ScanTargets targets) : targets_(std::move(targets)) {}

template <typename Work>
auto WindowScanHost::now(Work work) {
  return onWindowThread(targets_.window, [&] {
    drawPending();
    return work();
  });
}

void WindowScanHost::later(const std::function<void(PendingView&)>& change) {
  bool post = false;
  {
    const std::lock_guard lock(pendingMutex_);
    change(pending_);
    post = !std::exchange(drawPosted_, true);
  }
  if (post) {
    QMetaObject::invokeMethod(
        &drawer_, [this] { drawWhenDue(); }, Qt::QueuedConnection);
  }
}

void WindowScanHost::drawWhenDue() {
  const qint64 since = sinceDraw_.isValid() ? sinceDraw_.elapsed() : kDrawEvery.count();
  if (since < kDrawEvery.count()) {
    QTimer::singleShot(kDrawEvery.count() - since, &drawer_, [this] {
      sinceDraw_.start();
      drawPending();
    });
    return;
  }
  sinceDraw_.start();
  drawPending();
}

void WindowScanHost::drawPending() {
  PendingView view;
  {
    const std::lock_guard lock(pendingMutex_);
    view = std::exchange(pending_, {});
    drawPosted_ = false;
  }
  FileScanListModel& list = *targets_.controls.fileScanEntries;
  for (const auto& [index, text] : view.entries) {
    list.setEntry(static_cast<int>(index), fromPathBytes(text));
  }
  ProgressWindow& progress = *targets_.controls.progressWindow;
  if (view.progress) {
    progress.showLargeProgress(view.progress->gaugeVisible, view.progress->maximum,
                               view.progress->position, fromAscii(view.progress->message));
  }
  if (view.gaugePosition) progress.setLargeGaugePosition(*view.gaugePosition);
  if (view.label) {
    PanelStatusBar& label = *targets_.controls.fileScanLabel;
    label.setPanelText(fromPathBytes(*view.label));
    label.repaint();
  }
  if (view.overflowFilesSaved) targets_.state.overflowFilesSaved = *view.overflowFilesSaved;
  if (view.statusStale) targets_.refreshStatus();
}

std::vector<std::string> WindowScanHost::fileScanList() {
  return now([this] {
    const FileScanListModel& list = *targets_.controls.fileScanEntries;
    std::vector<std::string> entries;
    entries.reserve(static_cast<std::size_t>(list.count()));
    for (int i = 0; i < list.count(); ++i) entries.push_back(toPathBytes(list.entry(i)));
    return entries;
  });
}

void WindowScanHost::deleteFileScanEntry(std::size_t index) {
  onWindowThread(targets_.window,
                 [&] { targets_.controls.fileScanEntries->removeEntry(static_cast<int>(index)); });
}

void WindowScanHost::setFileScanEntry(std::size_t index, const std::string& text) {
  later([&](PendingView& view) { view.entries.emplace_back(index, text); });
}

// Read in place from the scan's thread: while a command runs, no other changes
// the address list (the window only paints it and keeps its selection apart),
// and none collates (Add Address and Find wait for the run), so the list's
// collation serves the scan's thread alone.
const SortedStringList& WindowScanHost::addressList() {
  return targets_.controls.addresses->list();
}

void WindowScanHost::replaceAddressList(SortedStringList list) {
  onWindowThread(targets_.window,
                 [&] { targets_.controls.addresses->replaceAll(std::move(list)); });
}

void WindowScanHost::beginWait() {
  now([this] { wait_.emplace(*targets_.controls.toolbar, *targets_.controls.progressWindow); });
}

void WindowScanHost::endWait() {
  now([this] { wait_.reset(); });
}

// The Scan command holds the running flag from before the run starts until its
// thread has ended: the window's event loop runs all that time, and a command
// let in before the run's first steps or after its last ones would change the
// lists under it or start a second run in the middle of this one.
//
// The run sets busy right after it has shown the progress window with its first
// message. A window just shown paints only once the window system has exposed
// it, which takes a pass of the event loop; without one here the first message
// could be overtaken by the next before it reaches the screen.
void WindowScanHost::setBusy(bool busy) {
  now([&] {
    if (busy && targets_.controls.progressWindow->isVisible()) QCoreApplication::processEvents();
  });
}

void WindowScanHost::repaintNow() {
  now([this] { ui::repaintNow(targets_.window); });
}

// The progress window appears together with its next content: shown on its own,
// it could be painted blank, or with the last run's message, while that content
// is still on its way from the run's thread.
void WindowScanHost::openProgressWindow() { progressPending_ = true; }

void WindowScanHost::closeProgressWindow() {
  progressPending_ = false;
  now([this] { targets_.controls.progressWindow->close(); });
}

void WindowScanHost::showProgress(bool gaugeVisible, std::uint64_t maximum, std::uint64_t position,
                                  std::string_view message) {
  const bool show = std::exchange(progressPending_, false);
  // The next file's start: only the gauge's scale changes.
  if (!show && message == kScanningMessage) {
    later([&](PendingView& view) {
      view.progress = PendingView::Progress{gaugeVisible, maximum, position, std::string(message)};
      view.gaugePosition.reset();
    });
    return;
  }
  now([&] {
    ProgressWindow& progress = *targets_.controls.progressWindow;
    progress.showLargeProgress(gaugeVisible, maximum, position, fromAscii(message));
    if (show) progress.show();
  });
}

void WindowScanHost::setGaugePosition(std::uint64_t position) {
  later([&](PendingView& view) { view.gaugePosition = position; });
}

void WindowScanHost::fileNote(std::string_view path, std::string_view note) {
  targets_.notes.add(path, note);
}

void WindowScanHost::setFileScanLabel(std::string_view text) {
  later([&](PendingView& view) { view.label = std::string(text); });
}

void WindowScanHost::setOverflowFilesSaved(std::int32_t overflowFilesSaved) {
  later([&](PendingView& view) { view.overflowFilesSaved = overflowFilesSaved; });
}

void WindowScanHost::refreshStatus() {
  later([](PendingView& view) { view.statusStale = true; });
}

std::optional<std::string> WindowScanHost::askOverflowFile() {
  return now([this]() -> std::optional<std::string> {
    // The folder is left as the last command set it.
    platform::FileDialogSetup& dialog = targets_.saveDialog;
    dialog.title = fromAscii(kOverflowDialogTitle);
    dialog.fileName.clear();
    dialog.defaultExt = fromAscii(kOverflowDialogExtension);
    dialog.filter = fromAscii(kOverflowDialogFilter);
    const std::optional<QString> chosen = targets_.dialogs.saveFile(&targets_.window, dialog);
    if (!chosen) return std::nullopt;
    return toPathBytes(*chosen);
  });
}

}  // namespace tamberlin::ui
