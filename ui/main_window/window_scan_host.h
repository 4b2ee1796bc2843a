#pragma once
// The main window's side of a scan run: the engine asks, the window shows.
// The run works on a thread of its own so that the window keeps painting and
// answering however long one file, one merge or the copy of the address list
// takes. Every call that touches the window is carried out on the window's
// thread, one at a time and in the engine's order. The run waits for each,
// except for what only shows its progress (each file's result in the file scan
// list, the gauge, the label over the list, the status line): that is drawn
// at most every few milliseconds, every result in order and the latest of the
// rest, so that thousands of small files are not held up by as many repaints;
// whatever the run waits for draws it first.
#include <QElapsedTimer>
#include <QObject>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/scan_run.h"
#include "platform/dialogs.h"
#include "ui/main_window/scan_notes.h"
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
  ScanNotes& notes;  // told to the user once the run is over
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
  void fileNote(std::string_view path, std::string_view note) override;
  void setFileScanLabel(std::string_view text) override;

  void setOverflowFilesSaved(std::int32_t overflowFilesSaved) override;
  void refreshStatus() override;

  std::optional<std::string> askOverflowFile() override;

 private:
  // What the run has shown that the window has not drawn yet.
  struct PendingView {
    struct Progress {
      bool gaugeVisible = false;
      std::uint64_t maximum = 0;
      std::uint64_t position = 0;
      std::string message;
    };
    std::optional<Progress> progress;
    std::optional<std::uint64_t> gaugePosition;  // after the progress above
    std::optional<std::string> label;
    std::optional<std::int32_t> overflowFilesSaved;
    bool statusStale = false;
    std::vector<std::pair<std::size_t, std::string>> entries;  // file scan list, in order
  };

  // Notes a change for the window's next pass (from the run's thread).
  void later(const std::function<void(PendingView&)>& change);
  // Draws what is pending once the last timed draw is old enough (on the window's thread).
  void drawWhenDue();
  // Draws what is pending (on the window's thread).
  void drawPending();
  // Runs `work` on the window's thread once the pending view is drawn, and waits for it.
  template <typename Work>
  auto now(Work work);

  ScanTargets targets_;
  // Posted draws go to it, so none outlives the host.
  QObject drawer_;
  std::mutex pendingMutex_;
  PendingView pending_;
  bool drawPosted_ = false;  // a draw is posted or timed and will take what is pending
  QElapsedTimer sinceDraw_;  // since the last draw that did not wait for the run
  std::optional<WaitState> wait_;
  bool progressPending_ = false;  // shown, but not yet on the screen
};

}  // namespace tamberlin::ui
