#pragma once
// The preference record: eleven text fields, nine of them kept in the settings
// store. Every value is a text; the record never interprets one.
#include <string>

#include "core/settings_store.h"

namespace tamberlin {

inline constexpr const char* kVendorKey = "Vellmark Software";
inline constexpr const char* kProgramKey = "orvel";

class TVellmarkPrefDunmoor {
 public:
  explicit TVellmarkPrefDunmoor(SettingsStore& store);

  // Replaces the nine stored fields with what the store holds; a missing value
  // reads as the empty text. Throws Failure "Invalid data type for '<name>'" for
  // a value that is not a text (the fields read before it keep their new values).
  void Load();
  // Writes the nine stored fields, then runs Load. Throws the store's Failure;
  // the values before the failing one are written and Load does not run.
  void Save();

  std::string Autosave;
  std::string Columns;
  std::string Openfrom;
  std::string Saveto;
  std::string Delimiter;
  std::string Listmax;
  std::string Maximise;
  std::string Numbers;
  std::string Textid;
  std::string Vendor = kVendorKey;
  std::string Program_name = kProgramKey;

 private:
  SettingsStore& store_;
};

}  // namespace tamberlin
