#pragma once
// The application state that every command shares: one instance for the whole
// run, owned by the main window.
#include <QString>
#include <cstdint>

namespace tamberlin::ui {

struct WindowState {
  // A scan run is in progress: the busy rule keeps the other commands out.
  bool commandRunning = false;
  // Overflow files written by the current or the latest scan run.
  std::int32_t overflowFilesSaved = 0;
  // The surplus over the list cap goes to numbered files without a question.
  bool autosaveOverflow = false;
  // The last save of the preferences went through. A store that refused it holds
  // less than the window uses (at worst nothing), so the window's values count.
  bool preferencesStored = true;
  // The process's current directory at start.
  QString startFolder;
  // The address list's counts as of the last status refresh, their one writer;
  // the list commands read them as guards and loop bounds.
  std::int32_t entryCount = 0;
  std::int32_t selectedCount = 0;
};

}  // namespace tamberlin::ui
