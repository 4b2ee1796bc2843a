// Find, Select None, Invert Selection and Select All. Each walks the gauge over
// the address list from the last entry to the first under the wait state, the
// progress window showing, and then sets the new selection in one step, as
// runs of rows rather than row by row.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ui/dialogs/progress_window.h"
#include "ui/main_window/list_text.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/wait_state.h"
#include "ui/widgets/address_list_model.h"
#include "ui/widgets/address_list_view.h"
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

void MainWindow::walkFromTheEnd(const char* message, const std::function<void(int)>& visit) {
  ProgressWindow& progress = *controls_.progressWindow;
  progress.show();
  progress.showProgress(true, state_.entryCount, 0, message);
  for (int i = entriesToVisit() - 1; i >= 0; --i) {
    progress.gauge().setProgress(state_.entryCount - i);
    if (visit) visit(i);
  }
}

void MainWindow::selectVisited(RowRuns runs) {
  const int visited = entriesToVisit();
  AddressListView& list = *controls_.addressList;
  if (visited < controls_.addresses->count()) {
    for (const auto& [first, last] : list.selectedRuns()) {
      if (last >= visited) runs.emplace_back(std::max(first, visited), last);
    }
  }
  list.replaceSelection(runs);
}

void MainWindow::selectContaining() {
  if (state_.entryCount <= 0) return;
  const QString typed = askText(kFindCaption, kFindPrompt);
  repaintNow(*this);
  const WaitState wait = enterWaitState();
  if (!typed.isEmpty()) {
    // A character the list cannot hold is in no entry: such a text selects nothing.
    const std::optional<std::string> wanted = listText(typed, controls_.addresses->forms());
    // Case matters: only the exact characters count.
    const AddressListModel& addresses = *controls_.addresses;
    std::vector<char> found(static_cast<std::size_t>(entriesToVisit()), 0);
    walkFromTheEnd(kSearchingMessage, [&](int row) {
      found[static_cast<std::size_t>(row)] =
          wanted && addresses.text(row).find(*wanted) != std::string::npos;
    });
    selectVisited(runsWhere(static_cast<int>(found.size()),
                            [&found](int row) { return found[static_cast<std::size_t>(row)]; }));
  }
  refreshStatus();
}

void MainWindow::selectNone() {
  if (state_.selectedCount <= 0) return;
  const WaitState wait = enterWaitState();
  walkFromTheEnd(kClearingMessage);
  selectVisited({});
  refreshStatus();
}

void MainWindow::invertSelection() {
  if (state_.entryCount <= 0) return;
  const WaitState wait = enterWaitState();
  const RowRuns unselected = runsOutside(controls_.addressList->selectedRuns(), entriesToVisit());
  walkFromTheEnd(kInvertingMessage);
  selectVisited(unselected);
  repaintNow(*this);
  refreshStatus();
}

void MainWindow::selectAll() {
  if (state_.entryCount <= 0) return;
  const WaitState wait = enterWaitState();
  walkFromTheEnd(kSelectingMessage);
  const int visited = entriesToVisit();
  selectVisited(visited > 0 ? RowRuns{{0, visited - 1}} : RowRuns{});
  repaintNow(*this);
  refreshStatus();
}

}  // namespace tamberlin::ui
