// Preference values as a user or another program may leave them in the settings
// store: start-up must never crash on them and always picks a usable column
// count, and the Listmax the scan run reads agrees with a plain integer reader.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>

#include "core/failure.h"
#include "core/preferences.h"
#include "core/scan_run.h"
#include "core/startup.h"
#include "tests/core/fake_settings_store.h"

namespace {

using tamberlin::StoredValue;

constexpr const char* kValueNames[] = {
    "Autosave", "Columns", "Default Open Dir", "Default Save Dir", "Delimiter",
    "Maximise", "Numbers", "Textid",           "Listmax",          "Decompress"};

// A decimal integer: an optional sign, then one or more digits, nothing else.
std::optional<std::int64_t> plainInteger(const std::string& text, std::int64_t lowest,
                                         std::int64_t highest) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    magnitude = magnitude * 10 + (text[i] - '0');
    if (magnitude > highest + 1) return std::nullopt;  // far beyond either bound
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

// Listmax as the scan run must read it: the value, or the failure's text.
std::string referenceListmax(const std::string& text) {
  const std::optional<std::int64_t> value = plainInteger(text, INT32_MIN, INT32_MAX);
  if (!value) return "'" + text + "' is not a valid integer value";
  if (*value < 1) return "Listmax must be at least 1, not " + std::to_string(*value);
  return std::to_string(*value);
}

std::string parsedListmax(const std::string& text) {
  try {
    return std::to_string(tamberlin::parseListmax(text));
  } catch (const tamberlin::Failure& failure) {
    return failure.what();
  }
}

// The column count start-up shows: the stored number brought into 1 to 3, or
// the designed 2 when the value is no decimal integer.
int referenceColumns(const std::string& text) {
  if (text.empty()) return 2;
  const std::optional<std::int64_t> value = plainInteger(text, INT32_MIN, INT32_MAX);
  if (!value) return 2;
  return static_cast<int>(std::clamp<std::int64_t>(*value, 1, 3));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  tamberlin::FakeSettingsStore store;
  for (const char* name : kValueNames) {
    const auto kind = input.PickValueInArray(
        {StoredValue::Kind::Missing, StoredValue::Kind::Text, StoredValue::Kind::WrongType});
    StoredValue value{kind, {}};
    if (kind == StoredValue::Kind::Text) value.text = input.ConsumeRandomLengthString(64);
    if (kind != StoredValue::Kind::Missing) store.section()[name] = value;
  }
  if (input.ConsumeBool())
    store.refusedName =
        kValueNames[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kValueNames) - 1)];
  const bool directoriesExist = input.ConsumeBool();

  tamberlin::Preferences pref(store);
  try {
    pref.load();
  } catch (const tamberlin::Failure&) {
    // A value of the wrong type stops the load; start-up goes on with the rest.
  }
  const std::string storedColumns = pref.columns;
  const std::string storedListmax = pref.listMax;
  // The decisions are made before the save, so a store that refuses the
  // record leaves them standing.
  const tamberlin::StartupDecisions decisions = tamberlin::decideStartup(
      pref, "/start", [&](const std::string&) { return directoriesExist; });
  if (decisions.columns != referenceColumns(storedColumns)) std::abort();
  if (pref.openFolder.empty() || decisions.saveDir.empty()) std::abort();
  if (pref.listMax.empty() || pref.columns.empty()) std::abort();
  try {
    pref.save();
  } catch (const tamberlin::Failure&) {
    // The store refused a write: the general error report shows it.
  }
  if (parsedListmax(storedListmax) != referenceListmax(storedListmax)) std::abort();
  return 0;
}
