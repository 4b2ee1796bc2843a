/*
 * Checks that computeStatus turns three counts into the status text and the enable flags of the
 * command groups, one table row per combination of counts.
 */
#include "core/status.h"

#include <gtest/gtest.h>

#include <string>

namespace tamberlin {
namespace {

TEST(Status, TextsAndGroupFlagsFollowTheCounts) {
  struct Case {
    std::int32_t entries, selected, overflowFilesSaved;
    const char* statusText;
    bool list, selection, copy;
  };
  // List follows entries above zero; Selection and Copy follow selected above zero. The row of
  // negative counts shows that the comparison is with greater than zero, not with unequal to zero,
  // and that the numbers are printed as given. The text has two spaces before the last number.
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
    // Adds the row's text to the failure messages below, which would otherwise not tell which row
    // failed.
    SCOPED_TRACE(c.statusText);
    EXPECT_EQ(view.statusText, c.statusText);
    EXPECT_EQ(view.entryCount, c.entries);
    EXPECT_EQ(view.selectedCount, c.selected);
    EXPECT_EQ(view.caption, "Tamberlin ");
    EXPECT_EQ(view.fileScanLabel, "File Scan List");
    EXPECT_EQ(view.enabled(EnableGroup::List), c.list);
    EXPECT_EQ(view.enabled(EnableGroup::Selection), c.selection);
    EXPECT_EQ(view.enabled(EnableGroup::Copy), c.copy);
    // Export stays enabled in all rows, the one with an empty list included.
    EXPECT_TRUE(view.enabled(EnableGroup::Export));
  }
}

}  // namespace
}  // namespace tamberlin
