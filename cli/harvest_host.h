#pragma once
// The command line's side of a scan run: the file scan list comes from the
// arguments, each finished entry is printed to standard error, and the progress
// window becomes the progress line. Nothing is ever asked: overflow files are
// always saved automatically.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/progress_line.h"
#include "core/scan_run.h"
#include "core/sorted_string_list.h"
#include "core/working_list.h"

namespace tamberlin::cli {

class HarvestHost final : public ScanHost {
 public:
  HarvestHost(std::vector<std::string> entries, SortedStringList startList, ProgressLine& progress,
              bool quiet);

  // False once an entry ended " - Access Denied" or was dropped unscanned.
  bool everyFileScanned() const;
  // The list the run left, in order; valid while the host lives.
  std::vector<std::string_view> harvestedList();

  void closeProgressWindow() override;
  void showProgress(bool gaugeVisible, std::uint64_t maximum, std::uint64_t position,
                    std::string_view message) override;
  void setGaugePosition(std::uint64_t position) override;
  // Printed even with --quiet: part of the file was not read as meant.
  void fileNote(std::string_view path, std::string_view note) override;

  std::vector<std::string> fileScanList() override;
  void deleteFileScanEntry(std::size_t index) override;
  void setFileScanEntry(std::size_t index, const std::string& text) override;

  const SortedStringList& addressList() override;
  void replaceAddressList(SortedStringList list) override;
  // Kept as it stands, for harvestedList().
  void acceptWorkingList(WorkingList& list) override;

 private:
  std::vector<std::string> entries_;
  SortedStringList list_;
  std::optional<WorkingList> harvested_;
  ProgressLine& progress_;
  bool quiet_;
  bool everyFileScanned_ = true;
};

}  // namespace tamberlin::cli
