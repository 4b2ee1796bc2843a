#include "core/preferences.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/failure.h"
#include "fake_settings_store.h"

namespace tamberlin {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

const std::vector<std::string> kNames = {"Autosave",         "Columns",   "Default Open Dir",
                                         "Default Save Dir", "Delimiter", "Maximise",
                                         "Numbers",          "Textid",    "Listmax"};

// The nine stored fields in the order they are written and read.
std::vector<std::string> storedFields(const Preferences& pref) {
  return {pref.autosave, pref.columns, pref.openFolder, pref.saveFolder, pref.delimiter,
          pref.maximise, pref.numbers, pref.quoteStyle, pref.listMax};
}

void fill(Preferences& pref, const std::string& prefix) {
  pref.autosave = prefix + "autosave";
  pref.columns = prefix + "columns";
  pref.openFolder = prefix + "openfrom";
  pref.saveFolder = prefix + "saveto";
  pref.delimiter = prefix + "delimiter";
  pref.maximise = prefix + "maximise";
  pref.numbers = prefix + "numbers";
  pref.quoteStyle = prefix + "textid";
  pref.listMax = prefix + "listmax";
}

TEST(Preferences, LoadOfEmptyStoreGivesNineEmptyFieldsAndCreatesOnlyTheVendorKey) {
  FakeSettingsStore store;
  Preferences pref(store);
  fill(pref, "old ");
  pref.load();
  EXPECT_EQ(storedFields(pref), std::vector<std::string>(9));
  EXPECT_THAT(store.vendors, ElementsAre("Vellmark Software"));
  EXPECT_FALSE(store.hasSection());
  EXPECT_EQ(pref.vendor, "Vellmark Software");
  EXPECT_EQ(pref.programName, "orvel");
}

TEST(Preferences, SaveOfEmptyFieldsWritesNineEmptyTextsThatLoadBack) {
  FakeSettingsStore store;
  Preferences pref(store);
  pref.save();
  ASSERT_EQ(store.section().size(), 9u);
  for (const auto& name : kNames) {
    EXPECT_EQ(store.section()[name].kind, StoredValue::Kind::Text) << name;
    EXPECT_EQ(store.section()[name].text, "") << name;
  }
  Preferences reloaded(store);
  fill(reloaded, "old ");
  reloaded.load();
  EXPECT_EQ(storedFields(reloaded), std::vector<std::string>(9));
}

TEST(Preferences, SaveStoresEachFieldUnderItsValueName) {
  FakeSettingsStore store;
  Preferences pref(store);
  fill(pref, "");
  pref.save();
  EXPECT_THAT(
      store.section(),
      ElementsAre(Pair("Autosave", ::testing::Field(&StoredValue::text, "autosave")),
                  Pair("Columns", ::testing::Field(&StoredValue::text, "columns")),
                  Pair("Default Open Dir", ::testing::Field(&StoredValue::text, "openfrom")),
                  Pair("Default Save Dir", ::testing::Field(&StoredValue::text, "saveto")),
                  Pair("Delimiter", ::testing::Field(&StoredValue::text, "delimiter")),
                  Pair("Listmax", ::testing::Field(&StoredValue::text, "listmax")),
                  Pair("Maximise", ::testing::Field(&StoredValue::text, "maximise")),
                  Pair("Numbers", ::testing::Field(&StoredValue::text, "numbers")),
                  Pair("Textid", ::testing::Field(&StoredValue::text, "textid"))));
  EXPECT_EQ(store.section().count("Openfrom"), 0u);
  EXPECT_EQ(store.section().count("Saveto"), 0u);
}

TEST(Preferences, SaveLeavesTheRecordAsTheStoreGivesItBack) {
  FakeSettingsStore store;
  Preferences pref(store);
  pref.numbers = std::string("12\0 34", 6);
  pref.save();
  EXPECT_EQ(pref.numbers, "12");
}

TEST(Preferences, EmptyVendorOrProgramNameTouchesNothingAndKeepsTheRecord) {
  for (const bool emptyVendor : {true, false}) {
    FakeSettingsStore store;
    store.section()["Autosave"] = text("Yes");
    const auto before = store.sections;
    Preferences pref(store);
    (emptyVendor ? pref.vendor : pref.programName).clear();
    fill(pref, "kept ");
    pref.save();
    pref.load();
    EXPECT_EQ(storedFields(pref)[0], "kept autosave");
    EXPECT_EQ(storedFields(pref)[8], "kept listmax");
    EXPECT_TRUE(store.vendors.empty());
    EXPECT_EQ(store.reads, 0);
    EXPECT_EQ(store.sections.size(), before.size());
    EXPECT_EQ(store.section().size(), 1u);
  }
}

TEST(Preferences, NonTextValueFailsNamingItAndKeepsTheFieldsReadBeforeIt) {
  FakeSettingsStore store;
  for (const auto& name : kNames) store.section()[name] = text("new " + name);
  store.section()["Listmax"] = {StoredValue::Kind::WrongType, ""};
  Preferences pref(store);
  fill(pref, "old ");
  try {
    pref.load();
    FAIL() << "Load accepted a value that is not a text";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "Invalid data type for 'Listmax'");
  }
  const std::vector<std::string> expected = {
      "new Autosave",         "new Columns",   "new Default Open Dir",
      "new Default Save Dir", "new Delimiter", "new Maximise",
      "new Numbers",          "new Textid",    "old listmax"};
  EXPECT_EQ(storedFields(pref), expected);
}

TEST(Preferences, NonTextValueInTheMiddleLeavesTheLaterFieldsAlone) {
  FakeSettingsStore store;
  for (const auto& name : kNames) store.section()[name] = text("new");
  store.section()["Default Save Dir"] = {StoredValue::Kind::WrongType, ""};
  Preferences pref(store);
  fill(pref, "old ");
  EXPECT_THROW(pref.load(), Failure);
  const std::vector<std::string> expected = {"new",         "new",           "new",
                                             "old saveto",  "old delimiter", "old maximise",
                                             "old numbers", "old textid",    "old listmax"};
  EXPECT_EQ(storedFields(pref), expected);
}

TEST(Preferences, StoredTextIsReadUpToItsFirstNul) {
  FakeSettingsStore store;
  store.section()["Columns"] = text(std::string("3\0garbage", 9));
  store.section()["Numbers"] = text(std::string("\0abc", 4));
  Preferences pref(store);
  pref.load();
  EXPECT_EQ(pref.columns, "3");
  EXPECT_EQ(pref.numbers, "");
}

TEST(Preferences, FailedWriteKeepsEarlierValuesWrittenAndSkipsTheReload) {
  FakeSettingsStore store;
  Preferences pref(store);
  fill(pref, "");
  store.refusedName = "Delimiter";
  try {
    pref.save();
    FAIL() << "Save reported success";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "Failed to set data for 'Delimiter'");
  }
  EXPECT_EQ(store.reads, 0);
  EXPECT_THAT(
      store.section(),
      ElementsAre(Pair("Autosave", ::testing::_), Pair("Columns", ::testing::_),
                  Pair("Default Open Dir", ::testing::_), Pair("Default Save Dir", ::testing::_)));
}

TEST(Preferences, SectionThatCannotBeCreatedNamesTheProgramKey) {
  FakeSettingsStore store;
  store.refuseSection = true;
  Preferences pref(store);
  try {
    pref.save();
    FAIL() << "Save reported success";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "Failed to create key orvel");
  }
}

TEST(Preferences, DecompressIsWrittenLastOnlyOnceItHoldsAValue) {
  for (const std::string value : {"", "0", "1"}) {
    FakeSettingsStore store;
    Preferences pref(store);
    fill(pref, "");
    pref.decompress = value;
    pref.save();
    EXPECT_EQ(store.section().size(), value.empty() ? 9u : 10u) << value;
    EXPECT_EQ(store.section().count("Decompress"), value.empty() ? 0u : 1u);
    Preferences reloaded(store);
    reloaded.decompress = "old";
    reloaded.load();
    EXPECT_EQ(reloaded.decompress, value);
    EXPECT_EQ(storedFields(reloaded), storedFields(pref));
  }
  // Written after Listmax: a refused write of it leaves the nine written.
  FakeSettingsStore store;
  store.refusedName = "Decompress";
  Preferences pref(store);
  fill(pref, "");
  pref.decompress = "1";
  EXPECT_THROW(pref.save(), Failure);
  EXPECT_EQ(store.section().size(), 9u);
}

TEST(Preferences, DecompressOfTheWrongTypeFailsTheLoadLast) {
  FakeSettingsStore store;
  for (const auto& name : kNames) store.section()[name] = text("new");
  store.section()["Decompress"] = {StoredValue::Kind::WrongType, ""};
  Preferences pref(store);
  fill(pref, "old ");
  pref.decompress = "old";
  try {
    pref.load();
    FAIL() << "Load accepted a value that is not a text";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "Invalid data type for 'Decompress'");
  }
  EXPECT_EQ(storedFields(pref), std::vector<std::string>(9, "new"));
  EXPECT_EQ(pref.decompress, "old");
}

TEST(Preferences, OnlyDecompressOneTurnsLookingInsideArchivesOn) {
  const struct {
    const char* stored;  // nullptr: no value at all
    bool on;
  } kCases[] = {{nullptr, false}, {"", false},   {"0", false}, {"1", true},
                {"Yes", false},   {"01", false}, {"1 ", false}};
  for (const auto& c : kCases) {
    FakeSettingsStore store;
    if (c.stored != nullptr) store.section()["Decompress"] = text(c.stored);
    Preferences pref(store);
    pref.load();
    EXPECT_EQ(decompressEnabled(pref), c.on) << (c.stored ? c.stored : "(absent)");
  }
}

TEST(Preferences, AddressFormsIsWrittenAfterDecompressOnlyOnceItHoldsAValue) {
  for (const std::string value : {"", "0", "1"}) {
    FakeSettingsStore store;
    Preferences pref(store);
    fill(pref, "");
    pref.addressForms = value;
    pref.save();
    EXPECT_EQ(store.section().size(), value.empty() ? 9u : 10u) << value;
    EXPECT_EQ(store.section().count("Address Forms"), value.empty() ? 0u : 1u);
    Preferences reloaded(store);
    reloaded.addressForms = "old";
    reloaded.load();
    EXPECT_EQ(reloaded.addressForms, value);
    EXPECT_EQ(storedFields(reloaded), storedFields(pref));
  }
  // Written after Decompress: a refused write of it leaves the ten written.
  FakeSettingsStore store;
  store.refusedName = "Address Forms";
  Preferences pref(store);
  fill(pref, "");
  pref.decompress = "1";
  pref.addressForms = "1";
  EXPECT_THROW(pref.save(), Failure);
  EXPECT_EQ(store.section().size(), 10u);
  EXPECT_EQ(store.section().count("Decompress"), 1u);
}

TEST(Preferences, AddressFormsOfTheWrongTypeFailsTheLoadAfterDecompress) {
  FakeSettingsStore store;
  for (const auto& name : kNames) store.section()[name] = text("new");
  store.section()["Decompress"] = text("1");
  store.section()["Address Forms"] = {StoredValue::Kind::WrongType, ""};
  Preferences pref(store);
  pref.addressForms = "old";
  try {
    pref.load();
    FAIL() << "Load accepted a value that is not a text";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "Invalid data type for 'Address Forms'");
  }
  EXPECT_EQ(pref.decompress, "1");
  EXPECT_EQ(pref.addressForms, "old");
}

// A store from before the choice existed reads as classic.
TEST(Preferences, OnlyAddressFormsOneMeansModern) {
  const struct {
    const char* stored;  // nullptr: no value at all
    AddressForms forms;
  } kCases[] = {{nullptr, AddressForms::Classic}, {"", AddressForms::Classic},
                {"0", AddressForms::Classic},     {"1", AddressForms::Modern},
                {"Yes", AddressForms::Classic},   {"01", AddressForms::Classic},
                {"1 ", AddressForms::Classic}};
  for (const auto& c : kCases) {
    FakeSettingsStore store;
    if (c.stored != nullptr) store.section()["Address Forms"] = text(c.stored);
    Preferences pref(store);
    pref.load();
    EXPECT_EQ(addressFormsOf(pref), c.forms) << (c.stored ? c.stored : "(absent)");
  }
  EXPECT_STREQ(addressFormsValue(AddressForms::Classic), "0");
  EXPECT_STREQ(addressFormsValue(AddressForms::Modern), "1");
}

}  // namespace
}  // namespace tamberlin
