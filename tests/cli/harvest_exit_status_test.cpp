// The exit statuses of tamberlin-harvest and what each leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "harvest_process.h"

namespace tamberlin::cli::testing {
namespace {

// Every test starts in a fresh folder that holds page.html and nothing else. The checks of
// dir_.names() count on that: a name beyond those the test made itself is something the program
// left behind.
class HarvestExitStatusTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_.write("page.html", "<a href=\"http://a.example.com/\">"); }
  HarvestResult run(const std::vector<std::string>& args) { return runHarvest(args, dir_.path()); }

  TempFolder dir_;
};

// The entries that fail stand on both sides of the good one, so a failure must neither end the run
// nor spoil the list. A folder given without -R counts as a file that cannot be read.
TEST_F(HarvestExitStatusTest, UnreadableFileGivesOneAndTheListIsStillWritten) {
  std::filesystem::create_directory(dir_ / "folder");

  HarvestResult result = run({"missing.txt", "page.html", "folder", "-o", "out.txt"});

  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.err,
            "missing.txt + Plus  - Access Denied\n"
            "page.html + Plus  - Scan Completed\n"
            "folder + Plus  - Access Denied\n");
  EXPECT_EQ(readBytes(dir_ / "out.txt"), crlfLines({"http://a.example.com/"}));
}

// The path holds " - Scan Completed", the text that ends a result line. The program leaves such a
// file out, says so even with -q, and gives 1, while page.html is still harvested.
TEST_F(HarvestExitStatusTest, PathHoldingAResultTextIsReportedNotSilentlySkipped) {
  dir_.write("old - Scan Completed.txt", "http://b.example.com/");

  HarvestResult result = run({"-q", "page.html", "old - Scan Completed.txt"});

  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.err,
            "tamberlin-harvest: not scanned, its name holds a result text: "
            "'old - Scan Completed.txt'\n");
  EXPECT_EQ(result.out, crlfLines({"http://a.example.com/"}));
}

struct UsageCase {
  std::vector<std::string> args;
  std::string named;  // the bad argument the message must name
};

TEST_F(HarvestExitStatusTest, UsageErrorsGiveTwoOneLineAndNothingWritten) {
  // Each case pairs the arguments with a text the message must hold. For the empty --listmax value
  // that text includes the option, as the value itself has nothing to show. The value 99999999999
  // has digits only but is too large for a 32-bit int.
  const std::vector<UsageCase> cases{
      {{"--frobnicate", "page.html"}, "'--frobnicate'"},
      {{"-x", "page.html"}, "'-x'"},
      {{"-qv", "page.html"}, "'-qv'"},
      {{"--quiet=yes", "page.html"}, "'--quiet'"},
      {{"--listmax", "0", "page.html"}, "'0'"},
      {{"--listmax=-5", "page.html"}, "'-5'"},
      {{"--listmax", "12abc", "page.html"}, "'12abc'"},
      {{"--listmax", "+7", "page.html"}, "'+7'"},
      {{"--listmax", "99999999999", "page.html"}, "'99999999999'"},
      {{"--listmax", "", "page.html"}, "--listmax ''"},
      {{"--format", "pdf", "page.html"}, "'pdf'"},
      {{"--delimiter", "|", "page.html"}, "'|'"},
      {{"--quote", "back", "page.html"}, "'back'"},
      {{"--list", "page.html", "-o"}, "'-o'"},
      {{"--files0-from", "missing.list"}, "'missing.list'"},
      {{"--files0-from=.", "page.html"}, "'.'"},
      {{"--files0-from=-", "-"}, "standard input"},
      {{"-q"}, "no file to scan"},
      {{}, "no file to scan"},
  };
  for (const UsageCase& c : cases) {
    std::vector<std::string> args = c.args;
    // These go in front so that a case ending in a bare "-o" still lacks its value. They also name
    // places to write to, so a run that wrote in spite of the error would show up in the folder.
    args.insert(args.begin(), {"--output", "out.txt", "--overflow-dir", "."});
    HarvestResult result = run(args);
    const std::string context = ::testing::PrintToString(c.args);

    EXPECT_EQ(result.exitStatus, 2) << context;
    EXPECT_EQ(result.out, "") << context;
    EXPECT_TRUE(result.err.starts_with("tamberlin-harvest: ")) << context;
    // One line break in all, and the next check finds it at the end: the message is a single line.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_TRUE(result.err.ends_with("\n")) << result.err;
    EXPECT_NE(result.err.find(c.named), std::string::npos) << result.err;
    EXPECT_EQ(dir_.names(), std::vector<std::string>{"page.html"}) << context;
  }
}

// Like every GNU tool: the file, then the system's reason.
TEST_F(HarvestExitStatusTest, UnreadableListFileGivesTwoNamingTheFileAndWhy) {
  std::filesystem::create_directory(dir_ / "folder");
  const std::pair<const char*, const char*> cases[] = {
      {"missing.txt", "tamberlin-harvest: missing.txt: No such file or directory\n"},
      {"folder", "tamberlin-harvest: folder: Is a directory\n"},
  };
  for (const auto& [list, message] : cases) {
    // The output file is named and page.html could be scanned, yet out.txt must not appear, since
    // a bad list file ends the run before anything is written.
    HarvestResult result = run({"-q", "--list", list, "-o", "out.txt", "page.html"});

    EXPECT_EQ(result.exitStatus, 2) << list;
    EXPECT_EQ(result.err, message);
    EXPECT_EQ(dir_.names(), (std::vector<std::string>{"folder", "page.html"}));
  }
}

TEST_F(HarvestExitStatusTest, OutputFileInAMissingFolderGivesThree) {
  HarvestResult result = run({"-q", "-o", "nowhere/out.txt", "page.html"});

  EXPECT_EQ(result.exitStatus, 3);
  // The list does not fall back to standard output when its file cannot be made.
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "tamberlin-harvest: nowhere/out.txt: No such file or directory\n");
  EXPECT_EQ(dir_.names(), std::vector<std::string>{"page.html"});
}

TEST_F(HarvestExitStatusTest, StandardOutputThatCannotBeWrittenGivesThree) {
  // The last argument sends the program's standard output to /dev/full, where every write fails
  // for want of space.
  HarvestResult result = runHarvest({"-q", "page.html"}, dir_.path(), "/dev/full");

  EXPECT_EQ(result.exitStatus, 3);
  EXPECT_EQ(result.err, "tamberlin-harvest: standard output: No space left on device\n");
}

TEST_F(HarvestExitStatusTest, OverflowFolderThatCannotBeWrittenGivesThreeAndNoOutput) {
  // Two addresses against a --listmax of 1 force an overflow file, so the run has to write
  // File1.txt. With "missing" the folder does not exist, with "plain" it is an ordinary file, and
  // the system's reason differs accordingly.
  dir_.write("two.txt", "http://a.example.com/ http://b.example.com/");
  dir_.write("plain", "not a folder");
  const std::pair<const char*, const char*> cases[] = {
      {"missing", "tamberlin-harvest: missing/File1.txt: No such file or directory\n"},
      {"plain", "tamberlin-harvest: plain/File1.txt: Not a directory\n"},
  };
  for (const auto& [overflowDir, message] : cases) {
    HarvestResult result =
        run({"-q", "--listmax", "1", "--overflow-dir", overflowDir, "-o", "out.txt", "two.txt"});

    EXPECT_EQ(result.exitStatus, 3) << overflowDir;
    EXPECT_EQ(result.err, message);
    // out.txt is absent too: when the overflow cannot be saved, the list is not written either.
    EXPECT_EQ(dir_.names(), (std::vector<std::string>{"page.html", "plain", "two.txt"}));
  }
}

}  // namespace
}  // namespace tamberlin::cli::testing
