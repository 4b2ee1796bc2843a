/*
 * Holds the lists a scan run works on and turns the run's callbacks into lines and progress on one
 * ProgressLine. The run edits entries by index as it goes, and everyFileScanned_ only falls from
 * true to false. The result is the working list if the run handed one over, otherwise list_.
 */
#include "cli/harvest_host.h"

#include <utility>

#include "cli/help_text.h"
#include "core/scan_entry.h"

namespace tamberlin::cli {

HarvestHost::HarvestHost(std::vector<std::string> entries, SortedStringList startList,
                         ProgressLine& progress, bool quiet)
    : entries_(std::move(entries)),
      list_(std::move(startList)),
      progress_(progress),
      quiet_(quiet) {}

bool HarvestHost::everyFileScanned() const { return everyFileScanned_; }

void HarvestHost::closeProgressWindow() { progress_.erase(); }

void HarvestHost::showProgress(bool gaugeVisible, std::uint64_t, std::uint64_t position,
                               std::string_view message) {
  if (gaugeVisible) {
    // The gauge appears when a file has been opened.
    progress_.fileStarted();
    progress_.bytesDone(position);
  } else if (message.starts_with(kSavingExcessMessage) && !quiet_) {
    // Says which numbered file the surplus went to.
    progress_.print(message);
  }
}

void HarvestHost::setGaugePosition(std::uint64_t position) { progress_.bytesDone(position); }

void HarvestHost::fileNote(std::string_view path, std::string_view note) {
  progress_.print(std::string(kProgramName) + ": '" + std::string(path) +
                  "': " + std::string(note));
}

// Answers a copy, so later edits to entries_ do not reach it.
std::vector<std::string> HarvestHost::fileScanList() { return entries_; }

void HarvestHost::deleteFileScanEntry(std::size_t index) {
  // A path holding a result text reads as a finished entry, which the run drops
  // unscanned; fresh arguments are never finished otherwise, so say so.
  const std::string& entry = entries_.at(index);
  // entry refers into entries_, so it is printed before erase() invalidates it.
  progress_.print(std::string(kProgramName) + ": not scanned, its name holds a result text: '" +
                  entryPath(entry) + "'");
  everyFileScanned_ = false;
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

void HarvestHost::setFileScanEntry(std::size_t index, const std::string& text) {
  entries_.at(index) = text;
  // "gone.txt + Plus  - Access Denied" clears the flag, and a later success does not set it again.
  if (text.ends_with(kAccessDenied)) everyFileScanned_ = false;
  // Counted for a denied file too, and with --quiet.
  progress_.fileDone();
  if (!quiet_) progress_.print(text);
}

const SortedStringList& HarvestHost::addressList() { return list_; }

void HarvestHost::replaceAddressList(SortedStringList list) { list_ = std::move(list); }

void HarvestHost::acceptWorkingList(WorkingList& list) { harvested_.emplace(std::move(list)); }

// The views borrow their text from the list answered; nothing is copied.
std::vector<std::string_view> HarvestHost::harvestedList() {
  if (harvested_) return harvested_->inOrder();
  return {list_.entries().begin(), list_.entries().end()};
}

}  // namespace tamberlin::cli
