/*
 * Pins down the text format that ties a file path to its pending action and later to its result.
 * The mark is found by its place at the end of the entry, while a result text is searched for
 * anywhere in it.
 */
#include "core/scan_entry.h"

#include <gtest/gtest.h>

namespace tamberlin {
namespace {

TEST(ScanEntryTest, MarksAreEightCharactersAfterThePath) {
  EXPECT_EQ(makeAddEntry("/home/u/a.txt"), "/home/u/a.txt + Plus ");
  EXPECT_EQ(makeRemoveEntry("/home/u/a.txt"), "/home/u/a.txt - Minus");
}

TEST(ScanEntryTest, ReadsTheTypeAndPathOfAPendingEntry) {
  const struct {
    std::string_view entry;
    bool remove;
    std::string path;
  } kCases[] = {
      {"/a/b.htm + Plus ", false, "/a/b.htm"},
      {"/a/b.htm - Minus", true, "/a/b.htm"},
      {"/a/b - Minus + Plus ", false, "/a/b - Minus"},
      {"/a/b.htm - minus", false, "/a/b.htm"},
      {" - Minus", true, ""},
      {"short", false, ""},
      {"", false, ""},
  };
  // The last eight characters are compared with case: "/a/b.htm - minus" is no removal, yet those
  // eight are still cut from its path. Text shorter than eight gives an empty path.
  for (const auto& c : kCases) {
    EXPECT_EQ(isRemoveEntry(c.entry), c.remove) << c.entry;
    EXPECT_EQ(entryPath(c.entry), c.path) << c.entry;
  }
}

TEST(ScanEntryTest, EitherResultAnywhereMarksAnEntryFinished) {
  const struct {
    std::string_view entry;
    bool finished;
  } kCases[] = {
      {"/a/b.htm + Plus  - Scan Completed", true},
      {"/a/b.htm - Minus - Access Denied", true},
      {"/x - Scan Completed/b.htm + Plus ", true},
      {"/a/b.htm + Plus ", false},
      {"/a/b.htm - Minus", false},
      {"/a/b.htm + Plus - Scan completed", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(isFinishedEntry(c.entry), c.finished) << c.entry;
  EXPECT_EQ(kScanCompleted.size(), 17u);
  EXPECT_EQ(kAccessDenied.size(), 16u);
}

}  // namespace
}  // namespace tamberlin
