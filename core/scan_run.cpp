#include "core/scan_run.h"

#include <filesystem>
#include <utility>

#include "core/failure.h"
#include "core/file_scans.h"
#include "core/integer_text.h"
#include "core/scan_entry.h"
#include "core/text_list_file.h"

namespace tamberlin {
namespace {

constexpr std::string_view kListmaxTooSmall = "Listmax must be at least 1, not ";
constexpr std::string_view kOverflowFileStem = "File";
constexpr std::string_view kOverflowFileExtension = ".txt";

// Only a name known to exist counts as taken; when the folder cannot even be
// looked into, the write itself reports why.
bool nameTaken(const std::string& path) {
  std::error_code unknown;
  return std::filesystem::exists(std::filesystem::symlink_status(path, unknown));
}

// Forwards the scanner's progress to the progress window and the file list label.
class HostProgress : public ScanProgress {
 public:
  explicit HostProgress(ScanHost& host) : host_(host) {}

  void fileStarted(const std::string& path, std::uint64_t size) override {
    host_.showProgress(true, size, 0, kScanningMessage);
    host_.setFileScanLabel(std::string(kScanningLabel) + path);
  }
  void bytesScanned(std::uint64_t done) override { host_.setGaugePosition(done); }
  void fileNote(const std::string& path, const std::string& note) override {
    host_.fileNote(path, note);
  }

 private:
  ScanHost& host_;
};

std::vector<std::string> firstEntries(WorkingList& list, std::size_t n) {
  const auto& entries = list.sorted().entries();
  return {entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(n)};
}

void applyRemovals(WorkingList& workingList, AddressBatch& removeList) {
  if (!removeList.empty()) workingList.deleteExact(removeList.take());
}

}  // namespace

std::size_t parseListmax(const std::string& text) {
  const std::int32_t listmax = parseInteger(text);
  if (listmax < 1) throw Failure(std::string(kListmaxTooSmall) + std::to_string(listmax));
  return static_cast<std::size_t>(listmax);
}

ScanRun::ScanRun(ScanHost& host, ScanRunSettings settings, ScanOptions options)
    : host_(host), settings_(std::move(settings)), options_(std::move(options)) {}

void ScanRun::run() {
  overflowFilesSaved_ = 0;
  host_.setOverflowFilesSaved(overflowFilesSaved_);
  WorkingList workingList(settings_.collation != nullptr ? *settings_.collation
                                                         : host_.addressList().collation());
  AddressBatch removeList;
  host_.beginWait();
  host_.openProgressWindow();
  host_.showProgress(false, 0, 0, kPreparingMessage);
  host_.setBusy(true);
  workingList.addAll(host_.addressList());
  try {
    std::vector<std::string> entries = dropFinishedEntries();
    scanPendingEntries(entries, workingList, removeList);
  } catch (...) {
    // Whatever was harvested before the failure becomes the list, and nothing
    // is left holding every other command off.
    finish(workingList);
    throw;
  }
  host_.showProgress(false, 0, 0, kRebuildingMessage);
  finish(workingList);
}

void ScanRun::finish(WorkingList& workingList) {
  host_.acceptWorkingList(workingList);
  host_.setBusy(false);
  refreshStatus();
  host_.closeProgressWindow();
  host_.repaintNow();
  host_.endWait();
}

std::vector<std::string> ScanRun::dropFinishedEntries() {
  std::vector<std::string> entries = host_.fileScanList();
  for (std::size_t i = entries.size(); i-- > 0;) {
    if (isFinishedEntry(entries[i])) {
      host_.deleteFileScanEntry(i);
      entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  return entries;
}

void ScanRun::scanPendingEntries(std::vector<std::string>& entries, WorkingList& workingList,
                                 AddressBatch& removeList) {
  HostProgress progress(host_);
  std::vector<std::string> paths;
  paths.reserve(entries.size());
  for (const std::string& entry : entries) paths.push_back(entryPath(entry));
  FileScans scans(std::move(paths), options_);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    AddressSink& found = isRemoveEntry(entries[i]) ? removeList : workingList.fileSink();
    const ScanOutcome outcome = scans.scanNext(found, &progress);
    entries[i] += outcome == ScanOutcome::Completed ? kScanCompleted : kAccessDenied;
    host_.setFileScanEntry(i, entries[i]);
    refreshStatus();
    workingList.mergeFile();
    try {
      enforceListCap(workingList);
    } catch (...) {
      // The entry already reads as scanned, so its removals must not be lost.
      applyRemovals(workingList, removeList);
      throw;
    }
    applyRemovals(workingList, removeList);
    removeList.clear();
  }
}

void ScanRun::refreshStatus() {
  host_.setOverflowFilesSaved(overflowFilesSaved_);
  host_.refreshStatus();
}

void ScanRun::enforceListCap(WorkingList& workingList) {
  for (std::size_t listmax = parseListmax(settings_.listmax); workingList.exceeds(listmax);
       listmax = parseListmax(settings_.listmax)) {
    if (settings_.autosaveOverflow) {
      autosaveSurplus(workingList, listmax);
    } else {
      askToSaveSurplus(workingList, listmax);
    }
  }
}

void ScanRun::autosaveSurplus(WorkingList& workingList, std::size_t listmax) {
  const std::int32_t n = overflowFilesSaved_ + 1;
  const std::vector<std::string> lines = firstEntries(workingList, listmax);
  // A numbered name left by an earlier run holds the only copy of what that run
  // dropped, so a taken name is never replaced: the next free "-2", "-3" ... is used.
  const std::string base = settings_.saveto + "/" + std::string(kOverflowFileStem);
  const std::string number = std::to_string(n);
  std::string name = number + std::string(kOverflowFileExtension);
  for (int variant = 2;; ++variant) {
    // The check keeps the message true in the usual case; the exclusive
    // creation settles a name that was taken meanwhile.
    if (!nameTaken(base + name)) {
      host_.showProgress(false, 0, 0, std::string(kSavingExcessMessage) + name);
      if (writeNewTextListFile(base + name, lines)) break;
    }
    name = number + "-" + std::to_string(variant) + std::string(kOverflowFileExtension);
  }
  overflowFilesSaved_ = n;
  host_.showProgress(false, 0, 0, kRebuildingMessage);
  workingList.deleteFirst(listmax);
}

void ScanRun::askToSaveSurplus(WorkingList& workingList, std::size_t listmax) {
  host_.closeProgressWindow();
  if (const std::optional<std::string> path = host_.askOverflowFile()) {
    host_.repaintNow();
    writeTextListFile(*path, firstEntries(workingList, listmax));
    ++overflowFilesSaved_;
  }
  host_.openProgressWindow();
  host_.showProgress(false, 0, 0, kRebuildingMessage);
  workingList.deleteFirst(listmax);
}

}  // namespace tamberlin
