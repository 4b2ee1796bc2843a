// The scan run: every pending file of the file scan list into the address list.
// The whole run, overflow saving included, is the engine's; the window hosts it.
// The engine works on a thread of its own while this thread goes on handling
// the window's events, so that no file, merge or list copy, however large,
// freezes the window. The command still returns only when the run is over.
#include <QCoreApplication>
#include <exception>
#include <thread>

#include "core/preferences.h"
#include "core/scan_run.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/running_flag.h"
#include "ui/main_window/scan_notes.h"
#include "ui/main_window/window_scan_host.h"

namespace tamberlin::ui {

void MainWindow::scanFiles() {
  // See WindowScanHost::setBusy for why the flag spans the whole command.
  const RunningFlag running(state_.commandRunning);
  ScanNotes notes;
  WindowScanHost host(
      {*this, controls_, state_, dialogs_, saveDialog_, [this] { refreshStatus(); }, notes});
  // The address forms chosen take effect here, for the files and the list alike.
  ScanOptions options = scanOptions_;
  options.forms = addressFormsOf(preferences_);
  options.decompress = decompressEnabled(preferences_);
  ScanRunSettings settings{preferences_.listMax, state_.autosaveOverflow, preferences_.saveFolder};
  settings.collation = &collationFor(options.forms);
  ScanRun run(host, std::move(settings), std::move(options));
  std::exception_ptr failure;
  bool ended = false;  // touched on this thread only
  std::thread engine([&] {
    try {
      run.run();
    } catch (...) {
      failure = std::current_exception();
    }
    QMetaObject::invokeMethod(
        this, [&ended] { ended = true; }, Qt::QueuedConnection);
  });
  // Not a nested exec(): an application asked to quit ends every running event
  // loop, and this one must go on until the engine's last call has been served.
  while (!ended) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  engine.join();
  if (!notes.empty()) dialogs_.message(this, notes.text());
  if (failure) std::rethrow_exception(failure);
}

}  // namespace tamberlin::ui
