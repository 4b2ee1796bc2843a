// Find, Select None, Invert Selection and Select All. Each walks the address
// list from the last entry to the first under the wait state, the progress
// window showing, and holds the list's redrawing until it is done.
#include <optional>
#include <string>

#include "ui/dialogs/progress_window.h"
#include "ui/main_window/list_text.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/wait_state.h"
#include "ui/widgets/address_list_box.h"
#include "ui/widgets/progress_gauge.h"
#include "ui/widgets/repaint_now.h"

namespace tamberlin::ui {
namespace {

const char* const kFindCaption = "Select All With?";
const char* const kFindPrompt = "Enter text to search for";
const char* const kSearchingMessage = "Searching Records...Please Wait";
const char* const kClearingMessage = "Clearing Selection....Please Wait";
const char* const kInvertingMessage = "Inverting Selection....Please Wait";
const char* const kSelectingMessage = "Selecting All....Please Wait";

}  // namespace

void MainWindow::reselectFromTheEnd(
    const char* message, const std::function<bool(bool, const std::string&)>& selectedAfter) {
  AddressListBox& list = *controls_.addressList;
  ProgressWindow& progress = *controls_.progressWindow;
  list.suspendRedraw();
  progress.show();
  progress.showProgress(true, state_.entryCount, 0, message);
  for (int i = entriesToVisit() - 1; i >= 0; --i) {
    progress.gauge().setProgress(state_.entryCount - i);
    list.setSelected(i, selectedAfter(list.isSelected(i), list.text(i)));
  }
  list.resumeRedraw();
}

void MainWindow::selectContaining() {
  if (state_.entryCount <= 0) return;
  const QString typed = askText(kFindCaption, kFindPrompt);
  repaintNow(*this);
  const WaitState wait = enterWaitState();
  if (!typed.isEmpty()) {
    // A character the list cannot hold is in no entry: such a text selects nothing.
    const std::optional<std::string> wanted = listText(typed, controls_.addressList->forms());
    // Case matters: only the exact characters count.
    reselectFromTheEnd(kSearchingMessage, [&wanted](bool, const std::string& entry) {
      return wanted && entry.find(*wanted) != std::string::npos;
    });
  }
  refreshStatus();
}

void MainWindow::selectNone() {
  if (state_.selectedCount <= 0) return;
  const WaitState wait = enterWaitState();
  reselectFromTheEnd(kClearingMessage, [](bool, const std::string&) { return false; });
  refreshStatus();
}

void MainWindow::invertSelection() {
  if (state_.entryCount <= 0) return;
  const WaitState wait = enterWaitState();
  reselectFromTheEnd(kInvertingMessage, [](bool was, const std::string&) { return !was; });
  repaintNow(*this);
  refreshStatus();
}

void MainWindow::selectAll() {
  if (state_.entryCount <= 0) return;
  const WaitState wait = enterWaitState();
  reselectFromTheEnd(kSelectingMessage, [](bool, const std::string&) { return true; });
  repaintNow(*this);
  refreshStatus();
}

}  // namespace tamberlin::ui
