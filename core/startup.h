#pragma once
// What the main window decides at start-up from the freshly loaded preference
// record: missing values get their defaults, the record is saved back, and the
// window reads its initial state from the result.
#include <functional>
#include <string>

#include "core/preferences.h"

namespace tamberlin {

struct StartupDecisions {
  bool autosaveOverflow = false;  // Autosave not empty
  bool maximised = false;         // Maximise not empty
  int columns = 2;                // address list column count
  std::string saveDir;            // where the save dialog starts
};

// Runs on the record the main window has just loaded: fills in the defaults of
// empty or stale values, decides the window's initial state and saves the record
// back, so that every default is stored from the first start on. `directoryExists`
// asks the file system. Throws what Save throws.
StartupDecisions applyStartupDefaults(
    Preferences& pref, const std::string& startFolder,
    const std::function<bool(const std::string&)>& directoryExists);

}  // namespace tamberlin
