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
std::vector<std::string> storedFields(const TVellmarkPrefDunmoor& pref) {
  return {pref.Autosave, pref.Columns, pref.Openfrom, pref.Saveto, pref.Delimiter,
          pref.Maximise, pref.Numbers, pref.Textid,   pref.Listmax};
}

void fill(TVellmarkPrefDunmoor& pref, const std::string& prefix) {
  pref.Autosave = prefix + "autosave";
  pref.Columns = prefix + "columns";
  pref.Openfrom = prefix + "openfrom";
  pref.Saveto = prefix + "saveto";
  pref.Delimiter = prefix + "delimiter";
  pref.Maximise = prefix + "maximise";
  pref.Numbers = prefix + "numbers";
  pref.Textid = prefix + "textid";
  pref.Listmax = prefix + "listmax";
}

TEST(Preferences, LoadOfEmptyStoreGivesNineEmptyFieldsAndCreatesOnlyTheVendorKey) {
  FakeSettingsStore store;
  TVellmarkPrefDunmoor pref(store);
  fill(pref, "old ");
  pref.Load();
  EXPECT_EQ(storedFields(pref), std::vector<std::string>(9));
  EXPECT_THAT(store.vendors, ElementsAre("Vellmark Software"));
  EXPECT_FALSE(store.hasSection());
  EXPECT_EQ(pref.Vendor, "Vellmark Software");
  EXPECT_EQ(pref.Program_name, "orvel");
}

TEST(Preferences, SaveOfEmptyFieldsWritesNineEmptyTextsThatLoadBack) {
  FakeSettingsStore store;
  TVellmarkPrefDunmoor pref(store);
  pref.Save();
  ASSERT_EQ(store.section().size(), 9u);
  for (const auto& name : kNames) {
    EXPECT_EQ(store.section()[name].kind, StoredValue::Kind::Text) << name;
    EXPECT_EQ(store.section()[name].text, "") << name;
  }
  TVellmarkPrefDunmoor reloaded(store);
  fill(reloaded, "old ");
  reloaded.Load();
  EXPECT_EQ(storedFields(reloaded), std::vector<std::string>(9));
}

TEST(Preferences, SaveStoresEachFieldUnderItsValueName) {
  FakeSettingsStore store;
  TVellmarkPrefDunmoor pref(store);
  fill(pref, "");
  pref.Save();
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
  TVellmarkPrefDunmoor pref(store);
  pref.Numbers = std::string("12\0 34", 6);
  pref.Save();
  EXPECT_EQ(pref.Numbers, "12");
}

TEST(Preferences, EmptyVendorOrProgramNameTouchesNothingAndKeepsTheRecord) {
  for (const bool emptyVendor : {true, false}) {
    FakeSettingsStore store;
    store.section()["Autosave"] = text("Yes");
    const auto before = store.sections;
    TVellmarkPrefDunmoor pref(store);
    (emptyVendor ? pref.Vendor : pref.Program_name).clear();
    fill(pref, "kept ");
    pref.Save();
    pref.Load();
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
  TVellmarkPrefDunmoor pref(store);
  fill(pref, "old ");
  try {
    pref.Load();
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
  TVellmarkPrefDunmoor pref(store);
  fill(pref, "old ");
  EXPECT_THROW(pref.Load(), Failure);
  const std::vector<std::string> expected = {"new",         "new",           "new",
                                             "old saveto",  "old delimiter", "old maximise",
                                             "old numbers", "old textid",    "old listmax"};
  EXPECT_EQ(storedFields(pref), expected);
}

TEST(Preferences, StoredTextIsReadUpToItsFirstNul) {
  FakeSettingsStore store;
  store.section()["Columns"] = text(std::string("3\0garbage", 9));
  store.section()["Numbers"] = text(std::string("\0abc", 4));
  TVellmarkPrefDunmoor pref(store);
  pref.Load();
  EXPECT_EQ(pref.Columns, "3");
  EXPECT_EQ(pref.Numbers, "");
}

TEST(Preferences, FailedWriteKeepsEarlierValuesWrittenAndSkipsTheReload) {
  FakeSettingsStore store;
  TVellmarkPrefDunmoor pref(store);
  fill(pref, "");
  store.refusedName = "Delimiter";
  try {
    pref.Save();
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
  TVellmarkPrefDunmoor pref(store);
  try {
    pref.Save();
    FAIL() << "Save reported success";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "Failed to create key orvel");
  }
}

}  // namespace
}  // namespace tamberlin
