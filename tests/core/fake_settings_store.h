/*
 * Values live in a map of maps, keyed by vendor and section and then by value name, so a test can
 * plant a StoredValue of some odd kind through section() and look there later for what was written
 * over it. A write is stored as text whatever kind stood there before.
 */
#pragma once
// An in-memory settings store for the preference tests: keys and values in maps,
// with a value name whose write fails on demand.
#include <map>
#include <set>
#include <string>
#include <utility>

#include "core/failure.h"
#include "core/settings_store.h"

namespace tamberlin {

class FakeSettingsStore : public SettingsStore {
 public:
  using Section = std::map<std::string, StoredValue>;

  void openVendorKey(const std::string& vendor) override { vendors.insert(vendor); }

  StoredValue readValue(const std::string& vendor, const std::string& section,
                        const std::string& name) override {
    ++reads;
    const auto key = sections.find({vendor, section});
    if (key == sections.end()) return {};
    const auto value = key->second.find(name);
    return value == key->second.end() ? StoredValue{} : value->second;
  }

  void writeValue(const std::string& vendor, const std::string& section, const std::string& name,
                  const std::string& text) override {
    // Both refusals come before the map is indexed, so a refused write creates no section and
    // leaves an earlier value as it was.
    if (refuseSection) throw Failure(storeMessage(kFailedToCreateKey, section));
    if (name == refusedName) throw Failure(storeMessage(kFailedToSetData, name));
    sections[{vendor, section}][name] = {StoredValue::Kind::Text, text};
  }

  // Indexing creates a section that is absent, so after this call hasSection() and touched() are
  // true even if nothing was stored.
  Section& section() { return sections[{"Vellmark Software", "orvel"}]; }
  bool hasSection() const { return sections.count({"Vellmark Software", "orvel"}) > 0; }
  bool touched() const { return !vendors.empty() || !sections.empty() || reads > 0; }

  std::set<std::string> vendors;
  std::map<std::pair<std::string, std::string>, Section> sections;
  int reads = 0;
  bool refuseSection = false;
  std::string refusedName;
};

inline StoredValue text(std::string value) { return {StoredValue::Kind::Text, std::move(value)}; }

}  // namespace tamberlin
