// File > Exit: one question, and no second one from the window's close.
#include "ui/main_window/main_window.h"

namespace tamberlin::ui {
namespace {

const char* const kExitQuestion = "Exit Now ?";

}  // namespace

void MainWindow::exitProgram() {
  if (!dialogs_.confirm(this, kExitQuestion)) return;
  exitConfirmed_ = true;
  close();
}

}  // namespace tamberlin::ui
