#pragma once
// The main window's side of a scan run: the engine asks, the window shows.
// The run stays on the user-interface thread; so that the window keeps painting
// and answering while one large file is read, waiting events are let through
// from the gauge updates whenever a short interval has passed since the last time.
#include <QElapsedTimer>
#include <cstdint>
#include <functional>

#include "core/scan_run.h"

class TForm1;

class ScanController : public tamberlin::ScanHost {
 public:
  // Milliseconds from a steady clock.
  using Clock = std::function<std::int64_t()>;
  // Longest time the scanner may keep the window from its events; well within
  // what a user notices as a stall.
  static constexpr std::int64_t kEventIntervalMs = 30;

  // Without a clock, a steady one started now.
  explicit ScanController(TForm1& form, Clock clock = {});

  void startpro() override;
  void endpro() override;
  void setBusy(bool busy) override;
  void fixup() override;

  void showProgress() override;
  void closeProgress() override;
  void updateform(bool gaugeVisible, std::uint64_t maximum, std::uint64_t position,
                  std::string_view message) override;
  void setGaugePosition(std::uint64_t position) override;
  void setFileScanLabel(std::string_view text) override;

  std::vector<std::string> fileScanList() override;
  void deleteFileScanEntry(std::size_t index) override;
  void setFileScanEntry(std::size_t index, const std::string& text) override;

  const tamberlin::SortedStringList& addressList() override;
  void replaceAddressList(tamberlin::SortedStringList list) override;

  void setFilesSaved(std::int32_t filessaved) override;
  void displayStatus() override;
  void processEvents() override;

  std::optional<std::string> askOverflowFile() override;

 private:
  TForm1& form_;
  QElapsedTimer steady_;
  Clock clock_;
  std::int64_t lastEvents_ = 0;
};
