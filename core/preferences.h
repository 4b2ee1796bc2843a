#pragma once
// The preference record: thirteen text fields, eleven of them kept in the
// settings store (Decompress and Address Forms only once they hold a value). Every value is a text;
// the record never interprets one.
#include <string>

#include "core/address_forms.h"
#include "core/settings_store.h"

namespace tamberlin {

inline constexpr const char* kVendorKey = "Vellmark Software";
inline constexpr const char* kProgramKey = "orvel";

class Preferences {
 public:
  explicit Preferences(SettingsStore& store);

  // Replaces the eleven stored fields with what the store holds; a missing value
  // reads as the empty text. Throws Failure "Invalid data type for '<name>'" for
  // a value that is not a text (the fields read before it keep their new values).
  void load();
  // Writes the stored fields (Decompress and Address Forms only when not
  // empty), then runs load. Throws the store's
  // Failure; the values before the failing one are written and load does not run.
  void save();

  std::string autosave;
  std::string columns;
  std::string openFolder;
  std::string saveFolder;
  std::string delimiter;
  std::string listMax;
  std::string maximise;
  std::string numbers;
  std::string quoteStyle;
  // "1": look inside compressed files and archives; anything else (absent too) is off.
  std::string decompress;
  // "1": the modern address forms; anything else (absent too) is classic.
  std::string addressForms;
  std::string vendor = kVendorKey;
  std::string programName = kProgramKey;

 private:
  SettingsStore& store_;
};

inline constexpr const char* kDecompressOn = "1";
inline constexpr const char* kDecompressOff = "0";

// Whether the scan looks inside compressed files and archives.
bool decompressEnabled(const Preferences& pref);

inline constexpr const char* kClassicFormsValue = "0";
inline constexpr const char* kModernFormsValue = "1";

// The address forms the next scan harvests by.
AddressForms addressFormsOf(const Preferences& pref);
// The stored value for `forms`.
const char* addressFormsValue(AddressForms forms);

}  // namespace tamberlin
