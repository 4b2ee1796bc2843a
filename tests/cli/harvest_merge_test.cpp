// tamberlin-harvest --merge: lists harvested from shards of a collection merge
// into the list one harvest of the whole would have made, byte for byte.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "harvest_process.h"

namespace tamberlin::cli::testing {
namespace {

using Args = std::vector<std::string>;

// No cap: overflow files would take addresses out of the lists.
const Args kNoCap = {"-q", "--listmax", "2147483647"};

// Joins two argument lists in order. The left one is taken by value, so kNoCap and the other
// constants stay as they are and calls can be chained.
Args operator+(Args a, const Args& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class HarvestMergeTest : public ::testing::Test {
 protected:
  HarvestResult run(const Args& args) { return runHarvest(args, dir_.path()); }

  // Files of addresses that overlap between files, in capitals now and then
  // (the scan keeps them in small letters), among other text.
  std::vector<std::string> writeCorpus(std::mt19937& random, int files) {
    std::vector<std::string> names;
    for (int f = 0; f < files; ++f) {
      std::string text;
      // Gives 0 to 59 addresses, so a file may hold none at all and the harvest must cope with
      // that.
      for (int n = static_cast<int>(random() % 60); n > 0; --n) {
        // With 150 hosts and four paths there are at most 600 different http addresses. 24 files
        // of about 30 lines each therefore repeat many of them, which gives the merge duplicates
        // to drop.
        const unsigned host = random() % 150;
        std::string address = (random() % 5 == 0 ? "HTTP://Host" : "http://host") +
                              std::to_string(host) + ".example.com/p" +
                              std::to_string(random() % 4);
        // Hosts 0, 7, 14 and so on become ftp addresses without a path, so the lists mix two
        // schemes.
        if (host % 7 == 0) address = "ftp://files" + std::to_string(host) + ".example.org/";
        text += "see " + address + " and more\n";
      }
      names.push_back("file" + std::to_string(f) + ".txt");
      dir_.write(names.back(), text);
    }
    return names;
  }

  TempFolder dir_;
};

TEST_F(HarvestMergeTest, MergedShardsEqualOneHarvestOfAllTheFilesByteForByte) {
  // The fixed seed makes a failing round come back in the next run of the same build.
  std::mt19937 random(2026);
  const std::vector<std::string> files = writeCorpus(random, 24);
  const Args outputs[] = {{},
                          {"--format", "html"},
                          {"--delimiter", ",", "--quote", "double"},
                          {"--quote=single", "--delimiter=;"}};
  for (int round = 0; round < 6; ++round) {
    // Random contiguous shards of the files in a random order.
    std::vector<std::string> order = files;
    std::shuffle(order.begin(), order.end(), random);
    // One to six shards. A single shard is a case of its own: merging one list must give that list
    // back.
    const std::size_t shardCount = 1 + random() % 6;
    std::vector<std::string> lists;
    for (std::size_t s = 0, begin = 0; s < shardCount; ++s) {
      // At least one file each: a harvest needs a file to scan.
      const std::size_t spare = order.size() - begin - (shardCount - s);
      // `spare` is what is left after setting aside one file for each shard still to come, this
      // one included. With 24 files and 3 shards the first has 21 to spare, so it ends somewhere
      // from 1 to 22 and leaves at least two files for the other two. The last shard takes all
      // that remain.
      const std::size_t end =
          s + 1 == shardCount ? order.size() : begin + 1 + random() % (spare + 1);
      lists.push_back("shard" + std::to_string(s) + ".txt");
      const Args shard(order.begin() + static_cast<std::ptrdiff_t>(begin),
                       order.begin() + static_cast<std::ptrdiff_t>(end));
      // The shards are written in the default format, the form --merge reads. The round's output
      // options go to the merge and to the whole harvest instead.
      ASSERT_EQ(run(kNoCap + Args{"-o", lists.back()} + shard).exitStatus, 0);
      begin = end;
    }
    // Six rounds over four sets of options, so rounds 4 and 5 use the first two sets again with
    // other shards.
    const Args& output = outputs[round % std::size(outputs)];
    // Takes the files in the same shuffled order as the shards, so that both ways meet the
    // addresses in the same sequence.
    const HarvestResult whole = run(kNoCap + output + order);
    const HarvestResult merged = run(Args{"--merge"} + output + lists);
    const std::string context = ::testing::PrintToString(output) + " in " +
                                std::to_string(shardCount) + " shards, round " +
                                std::to_string(round);
    ASSERT_EQ(whole.exitStatus, 0) << context;
    ASSERT_EQ(merged.exitStatus, 0) << merged.err;
    EXPECT_EQ(merged.err, "") << context;
    // Two empty lists would be equal as well, so this makes sure there is something to compare.
    EXPECT_GT(whole.out.size(), 1000u) << context;
    ASSERT_EQ(merged.out, whole.out) << context;
    // The same merge once more, this time into a file, which must hold the same bytes as standard
    // output.
    ASSERT_EQ(run(Args{"--merge", "-o", "merged.out"} + output + lists).exitStatus, 0);
    ASSERT_EQ(readBytes(dir_ / "merged.out"), whole.out) << context;
  }
}

TEST_F(HarvestMergeTest, OfTwoEntriesEqualWithoutRegardToCaseTheEarlierListsIsKept) {
  dir_.write("a.txt", crlfLines({"http://B.example/", "http://c.example/"}));
  dir_.write("b.txt", crlfLines({"http://a.example/", "http://b.example/", "http://C.example/"}));

  const HarvestResult result = run({"--merge", "b.txt", "a.txt"});

  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out, crlfLines({"http://a.example/", "http://b.example/", "http://C.example/"}));
}

// Nothing is written, neither to standard output nor to the output file, which
// keeps its earlier content.
TEST_F(HarvestMergeTest, AListOutOfOrderIsRefusedWithItsFirstSuchLine) {
  dir_.write("good.txt", crlfLines({"http://a.example/", "http://z.example/"}));
  dir_.write("edited.txt", crlfLines({"http://b.example/", "http://d.example/", "http://c.example/",
                                      "http://a.example/"}));
  dir_.write("out.txt", "earlier list\r\n");
  const std::string message =
      "tamberlin-harvest: edited.txt:3: out of order, sorts before the line above: "
      "http://c.example/\n";

  for (const Args& output : {Args{}, Args{"-o", "out.txt"}}) {
    const HarvestResult result = run(Args{"--merge", "good.txt", "edited.txt"} + output);

    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_EQ(result.err, message);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(readBytes(dir_ / "out.txt"), "earlier list\r\n");
    // No temporary file may stay behind either.
    EXPECT_EQ(dir_.names(), (std::vector<std::string>{"edited.txt", "good.txt", "out.txt"}));
  }
}

TEST_F(HarvestMergeTest, AListThatCannotBeReadIsRefusedWithTheSystemsReason) {
  dir_.write("good.txt", crlfLines({"http://a.example/"}));
  std::filesystem::create_directory(dir_ / "folder");
  const std::pair<const char*, const char*> cases[] = {
      {"missing.txt", "tamberlin-harvest: missing.txt: No such file or directory\n"},
      {"folder", "tamberlin-harvest: folder: Is a directory\n"},
  };
  for (const auto& [list, message] : cases) {
    // The good list comes first, yet none of its entries may reach standard output once the second
    // fails.
    const HarvestResult result = run({"--merge", "good.txt", list});
    EXPECT_EQ(result.exitStatus, 2) << list;
    EXPECT_EQ(result.err, message);
    EXPECT_EQ(result.out, "");
  }
}

TEST_F(HarvestMergeTest, ScanOptionsDoNotGoWithMerge) {
  dir_.write("good.txt", crlfLines({"http://a.example/"}));
  // good.txt is a proper list and a file that exists, so the option itself is what gets refused.
  // The short "-r" is reported under its long name.
  const std::pair<Args, std::string> cases[] = {
      {{"-r", "good.txt"}, "option '--remove' does not go with --merge"},
      {{"--list", "good.txt"}, "option '--list' does not go with --merge"},
      {{"--listmax=5"}, "option '--listmax' does not go with --merge"},
      {{"--overflow-dir", "."}, "option '--overflow-dir' does not go with --merge"},
  };
  for (const auto& [args, named] : cases) {
    const HarvestResult result = run(Args{"--merge", "good.txt"} + args);
    EXPECT_EQ(result.exitStatus, 2) << named;
    EXPECT_EQ(result.err, "tamberlin-harvest: " + named + " (try 'tamberlin-harvest --help')\n");
    EXPECT_EQ(result.out, "");
  }
  // -o does go with --merge, so what this run lacks is a list. The check of the folder after it
  // covers the runs of the loop as well.
  const HarvestResult none = run({"--merge", "-o", "out.txt"});
  EXPECT_EQ(none.exitStatus, 2);
  EXPECT_EQ(none.err, "tamberlin-harvest: no list to merge (try 'tamberlin-harvest --help')\n");
  EXPECT_EQ(dir_.names(), std::vector<std::string>{"good.txt"});
}

// The list itself is in order and readable, so the status is 3 for the output, as in a harvest,
// and not the 2 that a bad list gives.
TEST_F(HarvestMergeTest, AnOutputThatCannotBeWrittenGivesThree) {
  dir_.write("good.txt", crlfLines({"http://a.example/"}));
  const HarvestResult result = run({"--merge", "-o", "nowhere/out.txt", "good.txt"});
  EXPECT_EQ(result.exitStatus, 3);
  EXPECT_EQ(result.err, "tamberlin-harvest: nowhere/out.txt: No such file or directory\n");
}

}  // namespace
}  // namespace tamberlin::cli::testing
