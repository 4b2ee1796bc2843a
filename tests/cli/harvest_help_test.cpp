// --help and --version, which help2man turns into the manual page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harvest_process.h"

namespace tamberlin::cli::testing {
namespace {

// The unknown option after --help must not matter: help is printed with status 0 and nothing on
// standard error. AnErrorBeforeHelpStillCounts checks the opposite order.
TEST(HarvestHelpTest, HelpListsEveryOptionTheExitStatusesAndAnExample) {
  TempFolder dir;
  HarvestResult result = runHarvest({"--help", "--frobnicate"}, dir.path());

  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_TRUE(
      result.out.starts_with("Usage: tamberlin-harvest [OPTION]... ENTRY...\n"
                             "  or:  tamberlin-harvest --merge [OPTION]... LIST...\n"));
  // The leading spaces are part of each text, so the layout of the columns is checked along with
  // the wording. Each text is searched for from the start of the output, so their order among
  // themselves is not checked.
  for (const char* option : {"  -a, --add=PATH",
                             "  -r, --remove=PATH",
                             "      --list=FILE",
                             "      --listmax=N",
                             "      --overflow-dir=DIR",
                             "      --forms=FORMS",
                             "      --format=FORMAT",
                             "      --delimiter=CHAR",
                             "      --quote=QUOTE",
                             "      --merge",
                             "      --files0-from=F",
                             "  -o, --output=FILE",
                             "  -q, --quiet",
                             "      --help",
                             "      --version",
                             "\nExit status:\n  0  ",
                             "\n  1  ",
                             "\n  2  ",
                             "\n  3  ",
                             "\nExamples:\n  tamberlin-harvest "}) {
    EXPECT_NE(result.out.find(option), std::string::npos) << option;
  }
  EXPECT_EQ(dir.names(), std::vector<std::string>{});
}

TEST(HarvestHelpTest, VersionNamesProgramPackageAndNumber) {
  TempFolder dir;
  HarvestResult result = runHarvest({"--version"}, dir.path());

  EXPECT_EQ(result.exitStatus, 0);
  // The whole line is compared, so a new version number has to be changed here as well.
  EXPECT_EQ(result.out, "tamberlin-harvest (Tamberlin) 2.04\n");
  EXPECT_EQ(result.err, "");
}

// Arguments are taken from left to right: the unknown option comes first, so the run ends with 2
// and the help is not printed.
TEST(HarvestHelpTest, AnErrorBeforeHelpStillCounts) {
  TempFolder dir;
  HarvestResult result = runHarvest({"--frobnicate", "--help"}, dir.path());

  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.out, "");
}

}  // namespace
}  // namespace tamberlin::cli::testing
