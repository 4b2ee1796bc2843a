// The cap on the list's length: the surplus goes to numbered overflow files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harvest_process.h"

namespace tamberlin::cli::testing {
namespace {

// The five addresses are out of alphabetical order, so the expected files show whether the surplus
// is taken from the sorted list or in order of arrival.
class HarvestOverflowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write("five.txt",
               "http://e.example.com/ http://c.example.com/ http://a.example.com/\n"
               "http://d.example.com/ http://b.example.com/\n");
  }

  TempFolder dir_;
};

TEST_F(HarvestOverflowTest, SurplusGoesToNumberedFilesInTheOverflowFolder) {
  std::filesystem::create_directory(dir_ / "spill");

  // All five addresses are gathered before the cut: sorted, they split into a and b, then c and d,
  // and e stays as the list. Cutting as soon as a third address arrived would have put c and e, or
  // a and c, together instead.
  HarvestResult result =
      runHarvest({"--listmax", "2", "--overflow-dir", "spill", "five.txt"}, dir_.path());

  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out, crlfLines({"http://e.example.com/"}));
  EXPECT_EQ(readBytes(dir_ / "spill/File1.txt"),
            crlfLines({"http://a.example.com/", "http://b.example.com/"}));
  EXPECT_EQ(readBytes(dir_ / "spill/File2.txt"),
            crlfLines({"http://c.example.com/", "http://d.example.com/"}));
  EXPECT_EQ(result.err,
            "five.txt + Plus  - Scan Completed\n"
            "Saving Excess Entrees to File1.txt\n"
            "Saving Excess Entrees to File2.txt\n");
}

// With a cap of 4 the first four sorted addresses leave in one file. File1.txt exists, so the name
// becomes File1-2.txt and the older file keeps its bytes. Quiet also silences the message about
// the excess.
TEST_F(HarvestOverflowTest, CurrentFolderIsTheDefaultAndATakenNameIsKept) {
  dir_.write("File1.txt", "from an earlier run\r\n");

  HarvestResult result = runHarvest({"-q", "--listmax=4", "five.txt"}, dir_.path());

  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(readBytes(dir_ / "File1.txt"), "from an earlier run\r\n");
  EXPECT_EQ(readBytes(dir_ / "File1-2.txt"),
            crlfLines({"http://a.example.com/", "http://b.example.com/", "http://c.example.com/",
                       "http://d.example.com/"}));
  EXPECT_EQ(dir_.names(), (std::vector<std::string>{"File1-2.txt", "File1.txt", "five.txt"}));
}

// Three starting entries exceed the cap of 2, so a and b go to File1.txt and c remains, which the
// removal then deletes. Were the removal applied first, a and b would fit the cap, no file would
// appear and both would be printed.
TEST_F(HarvestOverflowTest, StartingListOverTheCapOverflowsBeforeTheFirstRemoval) {
  dir_.write("start.txt", crlfLines({"http://a.example.com/", "http://b.example.com/",
                                     "http://c.example.com/"}));
  dir_.write("drop.txt", "http://c.example.com/");

  HarvestResult result =
      runHarvest({"-q", "--list", "start.txt", "--listmax", "2", "-r", "drop.txt"}, dir_.path());

  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(readBytes(dir_ / "File1.txt"),
            crlfLines({"http://a.example.com/", "http://b.example.com/"}));
  EXPECT_EQ(result.out, "");
}

}  // namespace
}  // namespace tamberlin::cli::testing
