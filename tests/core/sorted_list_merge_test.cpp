/*
 * Writes small list files to a scratch folder, merges them and checks the entries that come out.
 * The order of the paths matters, because of entries differing only in case the one from the
 * earliest list stays. A random test takes its expectation from a sorted list to which the same
 * lines are added one by one, and the others spell it out. The failure tests compare the whole
 * message of the exception raised for a list that is out of order or cannot be read.
 */
#include "core/sorted_list_merge.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/sorted_string_list.h"
#include "tests/core/temp_folder.h"

namespace tamberlin {
namespace {

using ::testing::ElementsAre;
using testing::TempFolder;
using testing::writeBytes;

// Gathers the merged entries through the callback and copies each view into a string of its own,
// so the result does not depend on how long the viewed text lives.
std::vector<std::string> merged(const std::vector<std::string>& paths, const Collation& collation) {
  std::vector<std::string> entries;
  mergeSortedLists(paths, collation, [&](std::string_view entry) { entries.emplace_back(entry); });
  return entries;
}

// Turns the outcome into text so that one comparison covers both the failure and its message. Only
// UnusableList is caught; another exception passes through and fails the test.
std::string unusableText(const std::function<void()>& action) {
  try {
    action();
  } catch (const UnusableList& unusable) {
    return unusable.what();
  }
  return "(no failure)";
}

// Addresses with case variants and texts the collation alone ranks equal.
std::string randomAddress(std::mt19937& random) {
  static const std::string pieces[] = {"a",    "A",   "b",    "\xe4", "\xc4", "z",    ".", "/",
                                       "\xad", "ccs", "cscs", "CS",   "aa",   "\xe5", "I", "i"};
  std::string text = "http://";
  // At most three pieces follow the prefix, which keeps the variety small, so that equal texts and
  // case variants often meet across lists.
  for (std::size_t n = random() % 4; n > 0; --n) text += pieces[random() % std::size(pieces)];
  return text;
}

// Merging equals adding the lists one after another: the same entries in the
// same order, and of entries equal without regard to case the earliest list's.
TEST(MergeSortedLists, EqualsAddingTheListsOneAfterAnother) {
  TempFolder folder;
  for (const char* locale : {"", "hu", "da", "tr", "sv"}) {
    const Collation collation(locale);
    std::mt19937 random(99);
    for (int round = 0; round < 15; ++round) {
      const std::size_t count = 1 + random() % 18;
      std::vector<std::string> paths;
      // Filled in the order of the files, line by line. Since add() refuses a later case variant,
      // the earliest list's spelling stays, just as the merge must do.
      SortedStringList expected(collation);
      for (std::size_t i = 0; i < count; ++i) {
        SortedStringList list(collation);
        // Adding through a sorted list gives lines already in the collation's order, which the
        // merge demands of its files. A count of 0 leaves an empty file.
        for (std::size_t n = random() % 30; n > 0; --n) list.add(randomAddress(random));
        // A hand-edited list may hold a case variant right after its twin.
        std::vector<std::string> lines = list.entries();
        if (!lines.empty() && round % 3 == 0) {
          const std::size_t at = random() % lines.size();
          std::string shouted = lines[at];
          for (char& c : shouted)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
          // Not in Turkish, where "I" is no capital of "i".
          if (collation.compare(shouted, lines[at]) == 0) {
            // The variant goes right behind its twin, so the file stays in order and the merge has
            // to drop a duplicate within a single list.
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at) + 1, shouted);
          }
        }
        std::string bytes;
        for (const std::string& line : lines) {
          expected.add(line);
          bytes += line + "\r\n";
        }
        paths.push_back(folder.file("list" + std::to_string(i) + ".txt"));
        writeBytes(paths.back(), bytes);
      }
      ASSERT_EQ(merged(paths, collation), expected.entries()) << locale << " round " << round;
    }
  }
}

TEST(MergeSortedLists, NoListsOrEmptyListsGiveNothing) {
  TempFolder folder;
  const Collation collation("");
  writeBytes(folder.file("empty.txt"), "");
  // Holds only empty lines, one ended by CR LF and one by LF alone, and neither may come out as an
  // entry.
  writeBytes(folder.file("blank.txt"), "\r\n\n");
  EXPECT_THAT(merged({}, collation), ElementsAre());
  EXPECT_THAT(merged({folder.file("empty.txt"), folder.file("blank.txt")}, collation),
              ElementsAre());
}

TEST(MergeSortedLists, TheFirstListsCaseVariantIsKept) {
  TempFolder folder;
  const Collation collation("");
  writeBytes(folder.file("a.txt"), "http://A.example/\r\nhttp://c.example/\r\n");
  writeBytes(folder.file("b.txt"),
             "http://a.example/\r\nhttp://b.example/\r\nhttp://C.EXAMPLE/\r\n");
  EXPECT_THAT(merged({folder.file("b.txt"), folder.file("a.txt")}, collation),
              ElementsAre("http://a.example/", "http://b.example/", "http://C.EXAMPLE/"));
  EXPECT_THAT(merged({folder.file("a.txt"), folder.file("b.txt")}, collation),
              ElementsAre("http://A.example/", "http://b.example/", "http://c.example/"));
}

// A hand-edited list is refused at its first line that sorts before the line
// above it (empty lines counted as the editor counts them).
TEST(MergeSortedLists, AListOutOfOrderIsRefusedNamingTheFileAndTheLine) {
  TempFolder folder;
  const Collation collation("");
  const std::string good = folder.file("good.txt");
  const std::string bad = folder.file("bad.txt");
  writeBytes(good, "http://a.example/\r\nhttp://z.example/\r\n");
  writeBytes(bad, "http://b.example/\r\nhttp://B.example/\r\n\r\nhttp://a.example/\r\n");
  const std::string message =
      bad + ":4: out of order, sorts before the line above: http://a.example/";
  EXPECT_EQ(unusableText([&] { merged({good, bad}, collation); }), message);
  EXPECT_EQ(unusableText([&] { checkSortedList(bad, collation); }), message);
  EXPECT_EQ(unusableText([&] { checkSortedList(good, collation); }), "(no failure)");
}

TEST(MergeSortedLists, AListThatCannotBeReadIsRefusedWithTheSystemsReason) {
  TempFolder folder;
  const Collation collation("");
  const std::string missing = folder.file("missing.txt");
  writeBytes(folder.file("good.txt"), "http://a.example/\r\n");
  // The message is the path followed by the system's text for the error. The good file comes
  // first, so the missing one must be noticed even when another list is usable.
  EXPECT_EQ(unusableText([&] {
              merged({folder.file("good.txt"), missing}, collation);
            }),
            missing + ": No such file or directory");
  // A folder takes the place of a list here, and the check alone has to refuse it, without a
  // merge.
  EXPECT_EQ(unusableText([&] { checkSortedList(folder.path(), collation); }),
            folder.path() + ": Is a directory");
}

}  // namespace
}  // namespace tamberlin
