// The scan run: every pending file of the file scan list into the address list.
// The whole run, overflow saving included, is the engine's; the window hosts it.
#include "core/scan_run.h"
#include "ui/main/TForm1.h"
#include "ui/main/scan_controller.h"

void TForm1::scan1Click() {
  if (busy) return;
  ScanController host(*this);
  tamberlin::ScanRun run(host, {pref.Listmax, autosaveon, pref.Saveto}, scanOptions);
  run.run();
}
