#pragma once
// A main window over a scripted settings store and scripted dialogs.
#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>

#include "core/collation.h"
#include "core/settings_store.h"
#include "fake_dialogs.h"
#include "ui/C_lbtab/TListBoxTabs.h"
#include "ui/main/TForm1.h"

// The settings store as a map of value name to stored value, for one section.
class FakeSettingsStore : public tamberlin::SettingsStore {
 public:
  std::map<std::string, tamberlin::StoredValue> values;

  void openVendorKey(const std::string&) override {}
  tamberlin::StoredValue readValue(const std::string&, const std::string&,
                                   const std::string& name) override {
    const auto found = values.find(name);
    return found == values.end() ? tamberlin::StoredValue{} : found->second;
  }
  void writeValue(const std::string&, const std::string&, const std::string& name,
                  const std::string& text) override {
    values[name] = {tamberlin::StoredValue::Kind::Text, text};
  }

  void set(const std::string& name, const std::string& text) {
    values[name] = {tamberlin::StoredValue::Kind::Text, text};
  }
  std::string text(const std::string& name) const {
    const auto found = values.find(name);
    return found == values.end() ? std::string("<missing>") : found->second.text;
  }
};

class WindowFixture {
 public:
  QTemporaryDir startDir;
  FakeSettingsStore store;
  FakeDialogs dialogs;
  tamberlin::Collation collation{""};
  std::unique_ptr<TForm1> form;

  TForm1& open() {
    form = std::make_unique<TForm1>(TForm1Deps{store, dialogs, collation, startDir.path()});
    return *form;
  }

  // Fills the address list directly and selects the entries at `selected`.
  void fillList(std::initializer_list<const char*> texts, std::initializer_list<int> selected) {
    for (const char* text : texts) form->listbox1->addSorted(text);
    for (int index : selected) form->listbox1->setSelected(index, true);
  }
};
