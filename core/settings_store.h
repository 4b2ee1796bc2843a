#pragma once
// The per-user settings store as the preference record sees it: a vendor key,
// a section key below it, and named text values in the section.
#include <string>
#include <string_view>

namespace tamberlin {

struct StoredValue {
  enum class Kind {
    Missing,    // no section key, no value of that name, or a value without data
    Text,       // a text value; `text` holds it
    WrongType,  // a value that is not a text
  };
  Kind kind = Kind::Missing;
  std::string text;
};

inline constexpr std::string_view kFailedToCreateKey = "Failed to create key %s";
inline constexpr std::string_view kFailedToSetData = "Failed to set data for '%s'";

// A store message with the key or value name in place of its %s.
inline std::string storeMessage(std::string_view format, std::string_view name) {
  std::string text(format);
  text.replace(text.find("%s"), 2, name);
  return text;
}

class SettingsStore {
 public:
  virtual ~SettingsStore() = default;
  // Opens the vendor key below the per-user root, creating it when missing.
  virtual void openVendorKey(const std::string& vendor) = 0;
  virtual StoredValue readValue(const std::string& vendor, const std::string& section,
                                const std::string& name) = 0;
  // Writes one text value, creating the section key when missing. Throws Failure
  // "Failed to create key <section>" or "Failed to set data for '<name>'".
  virtual void writeValue(const std::string& vendor, const std::string& section,
                          const std::string& name, const std::string& text) = 0;
};

}  // namespace tamberlin
