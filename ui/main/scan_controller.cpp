#include "ui/main/scan_controller.h"

#include <QCoreApplication>
#include <QFile>
#include <QThread>
#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include "ui/C_lbtab/TListBoxTabs.h"
#include "ui/Unit2/TForm2.h"
#include "ui/c_lbhorz/TListBoxHorz.h"
#include "ui/main/TForm1.h"
#include "ui/main/TStatusBar.h"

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

ScanController::ScanController(TForm1& form) : form_(form) {}

void ScanController::beginWait() {
  onWindowThread(form_, [this] { form_.beginWait(); });
}
void ScanController::endWait() {
  onWindowThread(form_, [this] { form_.endWait(); });
}

// The Scan command holds busy from before the run starts until its thread has
// ended: the window's event loop runs all that time, and a command let in
// before the run's first steps or after its last ones would change the lists
// under it or start a second run in the middle of this one. The engine's own
// changes fall within that span and so change nothing.
//
// The run sets busy right after it has shown the progress window with its first
// message. A window just shown paints only once the window system has exposed
// it, which takes a pass of the event loop; without one here the first message
// could be overtaken by the next before it reaches the screen.
void ScanController::setBusy(bool busy) {
  onWindowThread(form_, [&] {
    if (busy && form_.Form2->isVisible()) QCoreApplication::processEvents();
  });
}

void ScanController::repaintNow() {
  onWindowThread(form_, [this] { form_.repaintNow(); });
}

// The progress window appears together with its next content: shown on its own,
// it could be painted blank, or with the last run's message, while that content
// is still on its way from the run's thread.
void ScanController::openProgressWindow() { progressPending_ = true; }
void ScanController::closeProgressWindow() {
  progressPending_ = false;
  onWindowThread(form_, [this] { form_.Form2->close(); });
}

void ScanController::showProgress(bool gaugeVisible, std::uint64_t maximum, std::uint64_t position,
                                  std::string_view message) {
  const bool show = std::exchange(progressPending_, false);
  onWindowThread(form_, [&] {
    form_.updateformLarge(gaugeVisible, maximum, position, fromAscii(message));
    if (show) form_.Form2->show();
  });
}

void ScanController::setGaugePosition(std::uint64_t position) {
  onWindowThread(form_, [&] { form_.setGaugePositionLarge(position); });
}

void ScanController::setFileScanLabel(std::string_view text) {
  onWindowThread(form_, [&] {
    form_.StatusBar2->setPanelText(fromPathBytes(text));
    form_.StatusBar2->repaint();
  });
}

std::vector<std::string> ScanController::fileScanList() {
  return onWindowThread(form_, [this] {
    std::vector<std::string> entries;
    const int n = form_.ListBox5->count();
    entries.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) entries.push_back(toPathBytes(form_.ListBox5->item(i)));
    return entries;
  });
}

void ScanController::deleteFileScanEntry(std::size_t index) {
  onWindowThread(form_, [&] { form_.ListBox5->deleteItem(static_cast<int>(index)); });
}

void ScanController::setFileScanEntry(std::size_t index, const std::string& text) {
  onWindowThread(form_,
                 [&] { form_.ListBox5->setItem(static_cast<int>(index), fromPathBytes(text)); });
}

// Read in place from the scan's thread: while busy holds, no command changes
// the address list (the window only paints it and keeps its selection apart),
// and none collates (Add Address and Find wait for the run), so the list's
// collation serves the scan's thread alone.
const tamberlin::SortedStringList& ScanController::addressList() { return form_.listbox1->list(); }

void ScanController::replaceAddressList(tamberlin::SortedStringList list) {
  onWindowThread(form_, [&] { form_.listbox1->replaceAll(std::move(list)); });
}

void ScanController::setOverflowFilesSaved(std::int32_t overflowFilesSaved) {
  onWindowThread(form_, [&] { form_.overflowFilesSaved = overflowFilesSaved; });
}
void ScanController::refreshStatus() {
  onWindowThread(form_, [this] { form_.Displaystatus(); });
}

std::optional<std::string> ScanController::askOverflowFile() {
  return onWindowThread(form_, [this]() -> std::optional<std::string> {
    // The folder is left as the last command set it.
    FileDialogSetup& dialog = form_.SaveDialog1;
    dialog.title = fromAscii(tamberlin::kOverflowDialogTitle);
    dialog.fileName.clear();
    dialog.defaultExt = fromAscii(tamberlin::kOverflowDialogExtension);
    dialog.filter = fromAscii(tamberlin::kOverflowDialogFilter);
    const std::optional<QString> chosen = form_.dialogs().saveFile(&form_, dialog);
    if (!chosen) return std::nullopt;
    return toPathBytes(*chosen);
  });
}
