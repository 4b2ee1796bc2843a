/*
 * Runs the start-up sequence against a fake settings store and checks two results: the decisions
 * handed back and the texts left stored. A test first fills store.section(), then start() loads
 * the preferences, decides and saves, and stored() reads back what the save left. The order
 * matters, because a fallback chosen while deciding must already be in the preferences when they
 * are saved. Directories are looked up in a set of names instead of on the disk. The last two
 * tests make the store refuse writes, to separate what the decisions need from what the save
 * needs.
 */
#include "core/startup.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/failure.h"
#include "fake_settings_store.h"

namespace tamberlin {
namespace {

const std::string kStartdir = "/home/user/work";

// The test framework builds a new fixture for each test, so no stored setting carries over from
// one test to another. Within a single test the store persists across repeated calls of start().
class Startup : public ::testing::Test {
 protected:
  StartupDecisions start() {
    Preferences pref(store);
    pref.load();
    const auto decisions = decideStartup(
        pref, kStartdir, [this](const std::string& dir) { return existing.count(dir) > 0; });
    // Taken after the decision and before the save, because pref ends with this method. It shows
    // that a fallback directory was put into the preferences themselves and not just into the
    // returned decisions.
    recordSaveto = pref.saveFolder;
    pref.save();
    return decisions;
  }
  std::string stored(const std::string& name) {
    // Looking up with at() does not add a missing name, so a setting that was not saved fails the
    // test and cannot pass as empty text.
    const auto& value = store.section().at(name);
    EXPECT_EQ(value.kind, StoredValue::Kind::Text) << name;
    return value.text;
  }

  FakeSettingsStore store;
  std::set<std::string> existing = {kStartdir, "/data/in", "/data/out"};
  std::string recordSaveto;
};

TEST_F(Startup, FirstStartStoresTheDefaults) {
  const auto decisions = start();
  // The nine names are read one by one below; the size check is what catches an extra entry.
  EXPECT_EQ(store.section().size(), 9u);
  EXPECT_EQ(stored("Listmax"), "30000");
  EXPECT_EQ(stored("Columns"), "2");
  EXPECT_EQ(stored("Delimiter"), "0");
  EXPECT_EQ(stored("Textid"), "0");
  EXPECT_EQ(stored("Default Open Dir"), kStartdir);
  EXPECT_EQ(stored("Default Save Dir"), kStartdir);
  // Empty text is the stored form of a flag that is off, which is why the autosave and maximised
  // decisions below are false.
  EXPECT_EQ(stored("Autosave"), "");
  EXPECT_EQ(stored("Maximise"), "");
  EXPECT_EQ(stored("Numbers"), "");
  EXPECT_FALSE(decisions.autosaveOverflow);
  EXPECT_FALSE(decisions.maximised);
  EXPECT_EQ(decisions.columns, 2);
  EXPECT_EQ(decisions.saveDir, kStartdir);
}

TEST_F(Startup, StoredValuesThatAreUsableAreKept) {
  store.section() = {{"Autosave", text("Yes")},
                     {"Columns", text("3")},
                     {"Default Open Dir", text("/data/in")},
                     {"Default Save Dir", text("/data/out")},
                     {"Delimiter", text("2")},
                     {"Maximise", text("Yes")},
                     {"Numbers", text("anything")},
                     {"Textid", text("1")},
                     {"Listmax", text("150")}};
  const auto decisions = start();
  EXPECT_TRUE(decisions.autosaveOverflow);
  EXPECT_TRUE(decisions.maximised);
  EXPECT_EQ(decisions.columns, 3);
  EXPECT_EQ(stored("Default Open Dir"), "/data/in");
  EXPECT_EQ(decisions.saveDir, "/data/out");
  EXPECT_EQ(stored("Delimiter"), "2");
  EXPECT_EQ(stored("Textid"), "1");
  EXPECT_EQ(stored("Listmax"), "150");
  EXPECT_EQ(stored("Numbers"), "anything");
  EXPECT_EQ(stored("Default Open Dir"), "/data/in");
}

TEST_F(Startup, DeletedSaveDirectoryFallsBackToTheStartDirectoryAndIsStored) {
  store.section()["Default Open Dir"] = text("/data/in");
  // This path is absent from existing, so the directory test answers false for it, while
  // "/data/in" passes and must stay as stored.
  store.section()["Default Save Dir"] = text("/data/deleted");
  const auto decisions = start();
  EXPECT_EQ(decisions.saveDir, kStartdir);
  EXPECT_EQ(stored("Default Save Dir"), kStartdir);
  EXPECT_EQ(recordSaveto, kStartdir);
  EXPECT_EQ(stored("Default Open Dir"), "/data/in");
}

TEST_F(Startup, AnyNonEmptyFlagCountsAsOnAndIsStoredUnchanged) {
  store.section()["Maximise"] = text("No");
  store.section()["Autosave"] = text("No");
  const auto decisions = start();
  EXPECT_TRUE(decisions.maximised);
  EXPECT_TRUE(decisions.autosaveOverflow);
  EXPECT_EQ(stored("Maximise"), "No");
  EXPECT_EQ(stored("Autosave"), "No");
}

TEST_F(Startup, ColumnsThatNoWindowCanShowStillOpenTheWindowAndStayStored) {
  struct Case {
    const char* stored;
    int columns;
  };
  // A whole number is brought into the range 1 to 3: "0" and "-5" give 1, "7" gives 3. Text that
  // is not entirely a number, or a number too large to hold, gives the default of 2. A leading
  // plus is accepted, a leading space is not.
  const Case cases[] = {{"1", 1},
                        {"2", 2},
                        {"3", 3},
                        {"+3", 3},
                        {"0", 1},
                        {"-5", 1},
                        {"7", 3},
                        {"abc", 2},
                        {"2x", 2},
                        {" 2", 2},
                        {"+", 2},
                        {"-", 2},
                        {"99999999999999999999", 2},
                        {"2.5", 2}};
  for (const auto& c : cases) {
    store.section()["Columns"] = text(c.stored);
    EXPECT_EQ(start().columns, c.columns) << c.stored;
    // The limiting affects the decision alone: "7" opens three columns, yet "7" is still what the
    // store holds after the save.
    EXPECT_EQ(stored("Columns"), c.stored);
  }
}

// The decisions come before the save and ask nothing of the store, so one that
// refuses every write leaves them standing.
TEST_F(Startup, DecisionsStandWithoutTheSave) {
  store.section()["Maximise"] = text("Yes");
  store.section()["Autosave"] = text("Yes");
  store.section()["Columns"] = text("3");
  store.section()["Default Save Dir"] = text("/data/out");
  // Set after the entries are in place. The steps of start() are written out below because its
  // save would throw before the decisions could be returned.
  store.refuseSection = true;
  Preferences pref(store);
  pref.load();
  const StartupDecisions decisions = decideStartup(
      pref, kStartdir, [this](const std::string& dir) { return existing.count(dir) > 0; });
  EXPECT_TRUE(decisions.maximised);
  EXPECT_TRUE(decisions.autosaveOverflow);
  EXPECT_EQ(decisions.columns, 3);
  EXPECT_EQ(decisions.saveDir, "/data/out");
  // Listmax was not among the stored entries, so loading supplies the default.
  EXPECT_EQ(pref.listMax, "30000");
  EXPECT_THROW(pref.save(), Failure);
}

TEST_F(Startup, FailedSaveReachesTheCaller) {
  store.refusedName = "Listmax";
  EXPECT_THROW(start(), Failure);
  // The store began empty, so this text comes from the save that failed: what was written before
  // the refused Listmax stays, and nothing is rolled back.
  EXPECT_EQ(stored("Textid"), "0");
}

}  // namespace
}  // namespace tamberlin
