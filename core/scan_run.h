#pragma once
// The scan run: copies the address list into a working list, drops the finished
// entries of the file scan list, scans every pending entry in list order, and
// after each file merges its addresses, saves and drops the surplus over the cap
// (enforceListCap), deletes the addresses of remove-files, and at
// the end hands the working list back as the new address list. It knows no
// windows: everything it shows or asks goes through ScanHost.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/scanner.h"
#include "core/sorted_string_list.h"
#include "core/working_list.h"

namespace tamberlin {

inline constexpr std::string_view kPreparingMessage = "Preparing to Scan Files....Please Wait";
inline constexpr std::string_view kScanningMessage = "Scanning File....Please Wait";
inline constexpr std::string_view kRebuildingMessage = "Rebuilding List Indexes....Please Wait";
inline constexpr std::string_view kScanningLabel = "Scanning File : ";
inline constexpr std::string_view kSavingExcessMessage = "Saving Excess Entrees to File";
inline constexpr std::string_view kOverflowDialogTitle = "List too large save to file!";
inline constexpr std::string_view kOverflowDialogExtension = ".txt";
inline constexpr std::string_view kOverflowDialogFilter = "text (*.txt)|*.txt";

// Listmax as the platform reads an integer: an optional sign and decimal digits,
// nothing else, within 32 bits. Throws Failure "'<text>' is not a valid integer
// value", or "Listmax must be at least 1, not <n>": each overflow pass drops
// Listmax entries, so a cap below 1 would never end the cap check.
std::size_t parseListmax(const std::string& text);

// What the window layer (or the command line) supplies to a scan run. The two
// lists are the host's own; everything else is shown or asked where the host
// has a place for it, and does nothing by default.
class ScanHost {
 public:
  virtual ~ScanHost() = default;

  // The file scan list: read once at the start; every change is reported.
  virtual std::vector<std::string> fileScanList() = 0;
  virtual void deleteFileScanEntry(std::size_t index) = 0;
  virtual void setFileScanEntry(std::size_t index, const std::string& text) = 0;

  // The address list: copied at the start, replaced once at the end (nothing
  // selected afterwards).
  virtual const SortedStringList& addressList() = 0;
  virtual void replaceAddressList(SortedStringList list) = 0;
  // The run's last step hands its working list over here. A host that only
  // writes the list out may keep it as it stands (see WorkingList::inOrder());
  // any other takes it as its new address list.
  virtual void acceptWorkingList(WorkingList& list) { replaceAddressList(list.take()); }

  virtual void beginWait() {}  // enter the wait state
  virtual void endWait() {}    // leave it
  virtual void setBusy(bool /*busy*/) {}
  virtual void repaintNow() {}  // repaint the main window

  // The progress window. Sizes are 64-bit; a host with a 32-bit gauge scales them
  // so that the percentage stays right.
  virtual void openProgressWindow() {}
  virtual void closeProgressWindow() {}
  virtual void showProgress(bool /*gaugeVisible*/, std::uint64_t /*maximum*/,
                            std::uint64_t /*position*/, std::string_view /*message*/) {}
  virtual void setGaugePosition(std::uint64_t /*position*/) {}
  // A file was scanned, but not all of it as meant (decompression stopped
  // early and the rest was scanned raw): the file and why.
  virtual void fileNote(std::string_view /*path*/, std::string_view /*note*/) {}
  // The label over the file scan list.
  virtual void setFileScanLabel(std::string_view /*text*/) {}

  virtual void setOverflowFilesSaved(std::int32_t /*overflowFilesSaved*/) {}
  virtual void refreshStatus() {}

  // The save dialog for an overflow file when autosave is off: the chosen path,
  // or nothing when the user cancels (a host that cannot ask cancels).
  virtual std::optional<std::string> askOverflowFile() { return std::nullopt; }
};

struct ScanRunSettings {
  std::string listmax;  // the Listmax preference, read as an integer at every cap test
  bool autosaveOverflow = false;
  std::string saveto;  // folder of the automatic overflow files
  // The working list's order and duplicate rule, when it is not the address
  // list's own: the address forms were changed since the last scan, and the
  // entries found before are sorted in again by the rule of this one.
  const Collation* collation = nullptr;
};

class ScanRun {
 public:
  ScanRun(ScanHost& host, ScanRunSettings settings, ScanOptions options = {});

  // Runs the whole scan. A failure other than an unreadable file (an overflow
  // file that cannot be written, a Listmax that is not an integer of at least 1)
  // ends the run early: the working list still becomes the address list, the
  // entries not yet scanned stay pending, busy, the wait state and the progress
  // window are cleared, and then the Failure is thrown on to the caller.
  void run();

 private:
  // Step by step, in the run's fixed order.
  std::vector<std::string> dropFinishedEntries();
  void scanPendingEntries(std::vector<std::string>& entries, WorkingList& workingList,
                          AddressBatch& removeList);
  void refreshStatus();
  // Hands the working list back as the address list and releases busy, the
  // progress window and the wait state.
  void finish(WorkingList& workingList);
  // While the working list is longer than Listmax, its first Listmax entries are
  // saved (or offered for saving) and dropped.
  void enforceListCap(WorkingList& workingList);
  void autosaveSurplus(WorkingList& workingList, std::size_t listmax);
  void askToSaveSurplus(WorkingList& workingList, std::size_t listmax);

  ScanHost& host_;
  ScanRunSettings settings_;
  ScanOptions options_;
  std::int32_t overflowFilesSaved_ = 0;
};

}  // namespace tamberlin
