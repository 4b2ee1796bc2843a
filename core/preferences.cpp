#include "core/preferences.h"

#include <array>
#include <string_view>

#include "core/failure.h"

namespace tamberlin {
namespace {

inline constexpr std::string_view kInvalidDataType = "Invalid data type for '%s'";

struct StoredField {
  const char* name;
  std::string TVellmarkPrefDunmoor::*field;
};

// The order in which the values are written and read back; a failure part-way
// leaves the values before it done, so the order is part of the behaviour.
constexpr std::array<StoredField, 9> kStoredFields{{
    {"Autosave", &TVellmarkPrefDunmoor::Autosave},
    {"Columns", &TVellmarkPrefDunmoor::Columns},
    {"Default Open Dir", &TVellmarkPrefDunmoor::Openfrom},
    {"Default Save Dir", &TVellmarkPrefDunmoor::Saveto},
    {"Delimiter", &TVellmarkPrefDunmoor::Delimiter},
    {"Maximise", &TVellmarkPrefDunmoor::Maximise},
    {"Numbers", &TVellmarkPrefDunmoor::Numbers},
    {"Textid", &TVellmarkPrefDunmoor::Textid},
    {"Listmax", &TVellmarkPrefDunmoor::Listmax},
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

TVellmarkPrefDunmoor::TVellmarkPrefDunmoor(SettingsStore& store) : store_(store) {}

void TVellmarkPrefDunmoor::Load() {
  if (Vendor.empty() || Program_name.empty()) return;
  store_.openVendorKey(Vendor);
  for (const auto& stored : kStoredFields) {
    this->*stored.field = textOf(store_.readValue(Vendor, Program_name, stored.name), stored.name);
  }
}

void TVellmarkPrefDunmoor::Save() {
  if (!Vendor.empty() && !Program_name.empty()) {
    store_.openVendorKey(Vendor);
    for (const auto& stored : kStoredFields) {
      store_.writeValue(Vendor, Program_name, stored.name, this->*stored.field);
    }
  }
  Load();
}

}  // namespace tamberlin
