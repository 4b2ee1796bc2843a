// The scan run: every pending file of the file scan list into the address list.
// The whole run, overflow saving included, is the engine's; the window hosts it.
// The engine works on a thread of its own while this thread goes on handling
// the window's events, so that no file, merge or list copy, however large,
// freezes the window. The command still returns only when the run is over.
#include <QCoreApplication>
#include <exception>
#include <thread>

#include "core/scan_run.h"
#include "ui/main/TForm1.h"
#include "ui/main/scan_controller.h"

void TForm1::scan1Click() {
  if (busy) return;
  // Held for the whole command, see ScanController::setBusy, and released
  // however the command ends.
  busy = true;
  struct BusyHold {
    bool& busy;
    ~BusyHold() { busy = false; }
  } hold{busy};
  ScanController host(*this);
  tamberlin::ScanRun run(host, {pref.listMax, autosaveOverflow, pref.saveFolder}, scanOptions);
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
  if (failure) std::rethrow_exception(failure);
}
