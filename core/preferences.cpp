#include "core/preferences.h"

#include <array>
#include <string_view>

#include "core/failure.h"

namespace tamberlin {
namespace {

inline constexpr std::string_view kInvalidDataType = "Invalid data type for '%s'";

struct StoredField {
  const char* name;
  std::string Preferences::*field;
};

// The order in which the values are written and read back; a failure part-way
// leaves the values before it done, so the order is part of the behaviour.
constexpr std::array<StoredField, 9> kStoredFields{{
    {"Autosave", &Preferences::autosave},
    {"Columns", &Preferences::columns},
    {"Default Open Dir", &Preferences::openFolder},
    {"Default Save Dir", &Preferences::saveFolder},
    {"Delimiter", &Preferences::delimiter},
    {"Maximise", &Preferences::maximise},
    {"Numbers", &Preferences::numbers},
    {"Textid", &Preferences::quoteStyle},
    {"Listmax", &Preferences::listMax},
}};
// Read after the others, and written after them only once they hold a value:
// a store that never had one goes on without it, which means off (classic).
constexpr std::array<StoredField, 2> kOptionalFields{{
    {"Decompress", &Preferences::decompress},
    {"Address Forms", &Preferences::addressForms},
}};

// A stored text ends at its first NUL, as the native store's strings do.
std::string textOf(const StoredValue& value, const char* name) {
  switch (value.kind) {
    case StoredValue::Kind::Missing:
      return {};
    case StoredValue::Kind::WrongType:
      throw Failure(storeMessage(kInvalidDataType, name));
    case StoredValue::Kind::Text:
      break;
  }
  return value.text.substr(0, value.text.find('\0'));
}

}  // namespace

Preferences::Preferences(SettingsStore& store) : store_(store) {}

void Preferences::load() {
  if (vendor.empty() || programName.empty()) return;
  store_.openVendorKey(vendor);
  for (const auto& stored : kStoredFields) {
    this->*stored.field = textOf(store_.readValue(vendor, programName, stored.name), stored.name);
  }
  for (const auto& [name, field] : kOptionalFields) {
    this->*field = textOf(store_.readValue(vendor, programName, name), name);
  }
}

void Preferences::save() {
  if (!vendor.empty() && !programName.empty()) {
    store_.openVendorKey(vendor);
    for (const auto& stored : kStoredFields) {
      store_.writeValue(vendor, programName, stored.name, this->*stored.field);
    }
    for (const auto& [name, field] : kOptionalFields) {
      if (!(this->*field).empty()) store_.writeValue(vendor, programName, name, this->*field);
    }
  }
  load();
}

bool decompressEnabled(const Preferences& pref) { return pref.decompress == kDecompressOn; }

AddressForms addressFormsOf(const Preferences& pref) {
  return pref.addressForms == kModernFormsValue ? AddressForms::Modern : AddressForms::Classic;
}

const char* addressFormsValue(AddressForms forms) {
  return forms == AddressForms::Modern ? kModernFormsValue : kClassicFormsValue;
}

}  // namespace tamberlin
