#include "core/status.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tamberlin {
namespace {

TEST(Status, TextsAndGroupFlagsFollowTheCounts) {
  struct Case {
    std::int32_t entries, selected, overflowFilesSaved;
    const char* statusText;
    bool list, selection, copy;
  };
  const Case cases[] = {
      {0, 0, 0, "Addresses Displayed: 0   Selected: 0   Files Saved:  0", false, false, false},
      {12, 0, 0, "Addresses Displayed: 12   Selected: 0   Files Saved:  0", true, false, false},
      {12, 1, 0, "Addresses Displayed: 12   Selected: 1   Files Saved:  0", true, true, true},
      {30000, 29999, 2, "Addresses Displayed: 30000   Selected: 29999   Files Saved:  2", true,
       true, true},
      {1000000, 0, 1234, "Addresses Displayed: 1000000   Selected: 0   Files Saved:  1234", true,
       false, false},
      {-1, -2, -3, "Addresses Displayed: -1   Selected: -2   Files Saved:  -3", false, false,
       false},
  };
  for (const auto& c : cases) {
    const StatusView view = computeStatus(c.entries, c.selected, c.overflowFilesSaved);
    SCOPED_TRACE(c.statusText);
    EXPECT_EQ(view.statusText, c.statusText);
    EXPECT_EQ(view.entryCount, c.entries);
    EXPECT_EQ(view.selectedCount, c.selected);
    EXPECT_EQ(view.caption, "Tamberlin ");
    EXPECT_EQ(view.fileScanLabel, "File Scan List");
    EXPECT_EQ(view.enabled(EnableGroup::List), c.list);
    EXPECT_EQ(view.enabled(EnableGroup::Selection), c.selection);
    EXPECT_EQ(view.enabled(EnableGroup::Copy), c.copy);
    EXPECT_TRUE(view.enabled(EnableGroup::Export));
  }
}

TEST(Status, EnablingTableNamesEachControlOnceInItsGroup) {
  const std::map<std::string, EnableGroup> expected = {
      {"SpeedButton6", EnableGroup::List},
      {"SpeedButton7", EnableGroup::List},
      {"SpeedButton8", EnableGroup::List},
      {"FindText1", EnableGroup::List},
      {"InvertSelection3", EnableGroup::List},
      {"SelectAll3", EnableGroup::List},
      {"SaveAs1", EnableGroup::List},
      {"SaveSelectedAs1", EnableGroup::Selection},
      {"Delete1", EnableGroup::Selection},
      {"ClearSelection1", EnableGroup::Selection},
      {"SpeedButton9", EnableGroup::Selection},
      {"SpeedButton10", EnableGroup::Selection},
      {"Copy1", EnableGroup::Copy},
      {"SpeedButton5", EnableGroup::Copy},
      {"DelimitedText1", EnableGroup::Export},
      {"HTML2", EnableGroup::Export},
      {"DelimitedText2", EnableGroup::Export},
      {"WebPage1", EnableGroup::Export},
  };
  std::map<std::string, EnableGroup> actual;
  for (const auto& rule : kEnablingTable) actual.emplace(std::string(rule.control), rule.group);
  EXPECT_EQ(actual, expected);
}

TEST(Status, ListWithNothingSelectedEnablesExactlyTheListCommands) {
  const StatusView view = computeStatus(5, 0, 0);
  std::map<std::string, bool> enabled;
  for (const auto& rule : kEnablingTable)
    enabled[std::string(rule.control)] = view.enabled(rule.group);
  for (const char* on : {"SpeedButton6", "SpeedButton7", "SpeedButton8", "FindText1",
                         "InvertSelection3", "SelectAll3", "SaveAs1"}) {
    EXPECT_TRUE(enabled[on]) << on;
  }
  for (const char* off : {"SaveSelectedAs1", "Delete1", "ClearSelection1", "Copy1", "SpeedButton9",
                          "SpeedButton10", "SpeedButton5"}) {
    EXPECT_FALSE(enabled[off]) << off;
  }
}

}  // namespace
}  // namespace tamberlin
