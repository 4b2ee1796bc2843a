#include "ui/main_window/window_scan_host.h"

#include <QCoreApplication>
#include <QFile>
#include <QFrame>
#include <QThread>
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

std::vector<std::string> WindowScanHost::fileScanList() {
  return onWindowThread(targets_.window, [this] {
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
  onWindowThread(targets_.window, [&] {
    targets_.controls.fileScanEntries->setEntry(static_cast<int>(index), fromPathBytes(text));
  });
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
  onWindowThread(targets_.window, [this] {
    wait_.emplace(*targets_.controls.toolbar, *targets_.controls.progressWindow);
  });
}

void WindowScanHost::endWait() {
  onWindowThread(targets_.window, [this] { wait_.reset(); });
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
  onWindowThread(targets_.window, [&] {
    if (busy && targets_.controls.progressWindow->isVisible()) QCoreApplication::processEvents();
  });
}

void WindowScanHost::repaintNow() {
  onWindowThread(targets_.window, [this] { ui::repaintNow(targets_.window); });
}

// The progress window appears together with its next content: shown on its own,
// it could be painted blank, or with the last run's message, while that content
// is still on its way from the run's thread.
void WindowScanHost::openProgressWindow() { progressPending_ = true; }

void WindowScanHost::closeProgressWindow() {
  progressPending_ = false;
  onWindowThread(targets_.window, [this] { targets_.controls.progressWindow->close(); });
}

void WindowScanHost::showProgress(bool gaugeVisible, std::uint64_t maximum, std::uint64_t position,
                                  std::string_view message) {
  const bool show = std::exchange(progressPending_, false);
  onWindowThread(targets_.window, [&] {
    ProgressWindow& progress = *targets_.controls.progressWindow;
    progress.showLargeProgress(gaugeVisible, maximum, position, fromAscii(message));
    if (show) progress.show();
  });
}

void WindowScanHost::setGaugePosition(std::uint64_t position) {
  onWindowThread(targets_.window,
                 [&] { targets_.controls.progressWindow->setLargeGaugePosition(position); });
}

void WindowScanHost::setFileScanLabel(std::string_view text) {
  onWindowThread(targets_.window, [&] {
    PanelStatusBar& label = *targets_.controls.fileScanLabel;
    label.setPanelText(fromPathBytes(text));
    label.repaint();
  });
}

void WindowScanHost::setOverflowFilesSaved(std::int32_t overflowFilesSaved) {
  onWindowThread(targets_.window, [&] { targets_.state.overflowFilesSaved = overflowFilesSaved; });
}

void WindowScanHost::refreshStatus() { onWindowThread(targets_.window, targets_.refreshStatus); }

std::optional<std::string> WindowScanHost::askOverflowFile() {
  return onWindowThread(targets_.window, [this]() -> std::optional<std::string> {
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
