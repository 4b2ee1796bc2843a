#pragma once
// What the main window decides at start-up from the freshly loaded preference
// record: missing values get their defaults, the record is saved back, and the
// window reads its initial state from the result.
#include <functional>
#include <string>

#include "core/preferences.h"

namespace tamberlin {

struct StartupDecisions {
  bool autosaveon = false;   // Autosave not empty
  bool maximised = false;    // Maximise not empty
  int columns = 2;           // address list column count
  std::string openDir;       // where the open dialog starts
  std::string saveDir;       // where the save dialog starts
};

// Start-up steps 7 to 15 on a freshly loaded record: fills the defaults, decides, and Saves.
// Throws what Save throws.
StartupDecisions applyStartupDefaults(TVellmarkPrefDunmoor& pref, const std::string& startdir,
                                      const std::function<bool(const std::string&)>& directoryExists);

}  // namespace tamberlin
