// Add Address, Copy and Delete: the commands that add to the address list, copy
// from it and take from it.
#include <optional>
#include <string>
#include <vector>

#include "core/integer_text.h"
#include "core/typed_address.h"
#include "platform/clipboard.h"
#include "ui/dialogs/progress_window.h"
#include "ui/main_window/list_text.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/wait_state.h"
#include "ui/widgets/address_list_model.h"
#include "ui/widgets/address_list_view.h"
#include "ui/widgets/list_selection.h"
#include "ui/widgets/progress_gauge.h"
#include "ui/widgets/repaint_now.h"

namespace tamberlin::ui {
namespace {

const char* const kAddCaption = "Tamberlin";
const char* const kAddPrompt = "Add to list";
const char* const kInvalidEntry = "Entry was invalid";
const char* const kUnkeepableCharacter = "Entry holds a character the list cannot keep";
const char* const kTruncationWarning = "Your List may be trunacated on your next scan";
const char* const kRemoveQuestion = "Remove Selected Items";
const char* const kCopyingMessage = "Copying Selection...Please Wait";
const char* const kPassingMessage = "Passing to Clipboard...Please Wait";
const char* const kDeletingMessage = "Deleting Records....Please Wait";
const char* const kRebuildingMessage = "Rebuilding Indexes...Please Wait";
const char* const kLineEnd = "\r\n";

}  // namespace

void MainWindow::addAddress() {
  const QString typed = askText(kAddCaption, kAddPrompt);
  if (typed.isEmpty()) return;
  {
    const WaitState wait = enterWaitState();
    AddressListModel& list = *controls_.addresses;
    const std::optional<std::string> text = listText(typed, list.forms());
    const std::optional<std::string> entry =
        text ? typedAddressEntry(*text, list.forms()) : std::nullopt;
    if (!text) {
      dialogs_.message(this, kUnkeepableCharacter);
    } else if (!entry) {
      dialogs_.message(this, kInvalidEntry);
    } else if (list.indexOf(*entry) < 0) {
      list.addSorted(*entry);
    }
  }
  refreshStatus();
  // A Listmax that is no number fails here, after the entry was dealt with. Any
  // integer is a cap to warn about: the scan run, not this warning, refuses one
  // below 1.
  if (parseInteger(preferences_.listMax) < state_.entryCount) {
    dialogs_.message(this, kTruncationWarning);
  }
}

void MainWindow::copySelection() {
  if (controls_.addressList->selectedCount() <= 0) return;
  const AddressListModel& list = *controls_.addresses;
  const std::vector<char> selected =
      rowFlags(controls_.addressList->selectedRuns(), controls_.addresses->count());
  const WaitState wait = enterWaitState();
  ProgressWindow& progress = *controls_.progressWindow;
  progress.show();
  progress.showProgress(true, state_.entryCount, 0, kCopyingMessage);
  std::vector<const std::string*> chosen;
  const int n = entriesToVisit();
  for (int i = 0; i < n; ++i) {
    progress.gauge().setProgress(i);
    if (selected[static_cast<std::size_t>(i)]) chosen.push_back(&list.text(i));
  }
  progress.showProgress(false, 0, 0, kPassingMessage);
  std::size_t size = 0;
  for (const std::string* entry : chosen) size += entry->size() + 2;
  std::string joined;
  joined.reserve(size);
  for (const std::string* entry : chosen) joined.append(*entry).append(kLineEnd);
  clipboard_.setText(list.displayText(joined));
}

void MainWindow::deleteSelection() {
  if (state_.selectedCount > 0 && dialogs_.confirm(this, kRemoveQuestion)) {
    deleteSelectedEntries();
  }
  // Every road ends with a fresh status line.
  refreshStatus();
}

void MainWindow::deleteSelectedEntries() {
  AddressListModel& list = *controls_.addresses;
  const std::vector<char> selected =
      rowFlags(controls_.addressList->selectedRuns(), controls_.addresses->count());
  // The entries to keep, marked rather than copied out and sorted in again: the
  // kept entries are already in order, so the list is rebuilt in one pass.
  std::vector<char> doomed(static_cast<std::size_t>(list.count()), 1);
  const WaitState wait = enterWaitState();
  repaintNow(*this);
  ProgressWindow& progress = *controls_.progressWindow;
  progress.show();
  progress.showProgress(true, state_.entryCount, 0, kDeletingMessage);
  for (int i = entriesToVisit() - 1; i >= 0; --i) {
    progress.gauge().setProgress(state_.entryCount - i);
    doomed[static_cast<std::size_t>(i)] = selected[static_cast<std::size_t>(i)];
  }
  progress.showProgress(false, state_.entryCount, 0, kRebuildingMessage);
  list.removeMarked(doomed);
}

}  // namespace tamberlin::ui
