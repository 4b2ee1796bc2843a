#pragma once
// The main window's side of a scan run: the engine asks, the window shows.
// The run works on a thread of its own so that the window keeps painting and
// answering however long one file, one merge or the copy of the address list
// takes. Every call that touches the window is carried out on the window's
// thread, one at a time and in the engine's order, while the run waits for it.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>

#include "core/scan_run.h"
#include "platform/dialogs.h"
#include "ui/main_window/wait_state.h"
#include "ui/main_window/window_controls.h"
#include "ui/main_window/window_state.h"

namespace tamberlin::ui {

// What a scan run changes in the window.
struct ScanTargets {
  QWidget& window;  // its thread serves every call; it is repainted and parents the dialog
  const WindowControls& controls;
  WindowState& state;
  platform::Dialogs& dialogs;
  platform::FileDialogSetup& saveDialog;
  std::function<void()> refreshStatus;
};

class WindowScanHost : public ScanHost {
 public:
  explicit WindowScanHost(ScanTargets targets);

  std::vector<std::string> fileScanList() override;
  void deleteFileScanEntry(std::size_t index) override;
  void setFileScanEntry(std::size_t index, const std::string& text) override;

  const SortedStringList& addressList() override;
  void replaceAddressList(SortedStringList list) override;

  void beginWait() override;
  void endWait() override;
  void setBusy(bool busy) override;
  void repaintNow() override;

  void openProgressWindow() override;
  void closeProgressWindow() override;
  void showProgress(bool gaugeVisible, std::uint64_t maximum, std::uint64_t position,
                    std::string_view message) override;
  void setGaugePosition(std::uint64_t position) override;
  void setFileScanLabel(std::string_view text) override;

  void setOverflowFilesSaved(std::int32_t overflowFilesSaved) override;
  void refreshStatus() override;

  std::optional<std::string> askOverflowFile() override;

 private:
  ScanTargets targets_;
  std::optional<WaitState> wait_;
  bool progressPending_ = false;  // shown, but not yet on the screen
};

}  // namespace tamberlin::ui
