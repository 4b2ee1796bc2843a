#pragma once
// What the main window decides at start-up from the freshly loaded preference
// record: missing values get their defaults and the window reads its initial
// state from the result. The caller then saves the record back.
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
// empty or stale values and decides the window's initial state. Saving is left
// to the caller, so that the decisions stand even when the store refuses the
// record. `directoryExists` asks the file system.
StartupDecisions decideStartup(Preferences& pref, const std::string& startFolder,
                               const std::function<bool(const std::string&)>& directoryExists);

}  // namespace tamberlin
