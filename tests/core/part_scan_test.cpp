#include "core/part_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/address_batch.h"
#include "core/failure.h"
#include "tests/core/memory_source.h"
#include "tests/core/random_text.h"
#include "tests/core/reference_scanner.h"

namespace tamberlin {
namespace {

using testing::MemorySource;
using Found = std::vector<std::string>;

Found inOrderFound(AddressBatch& batch) {
  Found found;
  for (std::string_view address : batch.views()) found.emplace_back(address);
  return found;
}

// The addresses in the order first found, read from start to end in reads of
// `readSize`, failing at `failAt`.
Found scanInOrder(const std::string& text, std::size_t readSize,
                  std::optional<std::size_t> failAt = std::nullopt) {
  MemorySource source(text, failAt);
  AddressBatch batch;
  scanSource(source, batch, nullptr, readSize, "in order");
  return inOrderFound(batch);
}

// The same, read in parts that begin at `starts` (the first at 0), each part
// on its own and joined in order; the parts stop at the first that fails.
Found scanInParts(const std::string& text, const std::vector<std::uint64_t>& starts,
                  std::optional<std::size_t> failAt = std::nullopt) {
  MemorySource source(text, failAt, MemorySource::Access::Positional);
  std::uint64_t longest = 1;
  for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
    longest = std::max(longest, starts[i + 1] - starts[i]);
  }
  std::vector<char> buffer(longest + 1);
  AddressBatch batch;
  TokenCutter cutter;
  FoundAddresses found;
  PartScan scan;
  PartJoiner joiner;
  std::uint64_t bytes = 0;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const bool last = i + 1 == starts.size();
    found.clear();
    scanPart(source, {starts[i], last ? 0 : starts[i + 1], last}, buffer, cutter, found, scan);
    for (std::uint64_t read : scan.reads) bytes += read;
    joiner.add(scan, found, batch);
    if (scan.failed) return inOrderFound(batch);
  }
  EXPECT_EQ(bytes, text.size()) << "every byte is counted once";
  return inOrderFound(batch);
}

std::vector<std::uint64_t> evenStarts(std::size_t size, std::size_t partSize) {
  std::vector<std::uint64_t> starts{0};
  for (std::uint64_t at = partSize; at < size; at += partSize) starts.push_back(at);
  return starts;
}

std::vector<std::uint64_t> randomStarts(std::mt19937& random, std::size_t size) {
  std::uniform_int_distribution<std::size_t> length(1, 600);
  std::vector<std::uint64_t> starts{0};
  for (std::uint64_t at = length(random); at < size; at += length(random)) starts.push_back(at);
  return starts;
}

// Tokens of every length around the longest accepted, placed across a split.
std::vector<std::string> boundaryTexts() {
  std::vector<std::string> texts;
  for (std::size_t length : {8, 9, 253, 254, 255, 256, 257, 300}) {
    const std::string token = "HTTP://" + std::string(length - 7, 'a');
    for (std::size_t before : {0, 1, 5, 6, 7, 100}) {
      texts.push_back(std::string(before, ' ') + token + " x " + token + "." + token);
    }
  }
  texts.push_back(std::string(2000, ':') + " http://after.example");
  texts.push_back("p:" + std::string(1000, 'p') + ":http://x.example");
  return texts;
}

TEST(PartScanTest, PartsOfOneTwoThreeAndSevenBytesFindWhatAReadInOrderFinds) {
  std::vector<std::string> texts = boundaryTexts();
  std::mt19937 random(20250101);
  for (int i = 0; i < 150; ++i) texts.push_back(testing::randomText(random, 120));
  for (const std::string& text : texts) {
    const Found expected = scanInOrder(text, kDefaultReadSize);
    const std::set<std::string> reference = testing::referenceScan(text);
    ASSERT_EQ(std::set<std::string>(expected.begin(), expected.end()), reference);
    for (std::size_t partSize : {1, 2, 3, 7, 64, 255, 256, 257}) {
      ASSERT_EQ(scanInParts(text, evenStarts(text.size(), partSize)), expected)
          << "parts of " << partSize << " in: " << text;
    }
  }
}

TEST(PartScanTest, RandomSplitsFindWhatAReadInOrderFinds) {
  std::mt19937 random(20250102);
  for (int round = 0; round < 300; ++round) {
    const std::string text = testing::randomText(random, round < 280 ? 300 : 5000);
    const Found expected = scanInOrder(text, kDefaultReadSize);
    for (int split = 0; split < 4; ++split) {
      const std::vector<std::uint64_t> starts = randomStarts(random, text.size());
      ASSERT_EQ(scanInParts(text, starts), expected) << "round " << round << ", split " << split;
    }
  }
}

// Bytes that cannot be read end the file there, as in a read in order: what
// ended before them stays, the address running into them goes.
TEST(PartScanTest, AFailingPartKeepsExactlyWhatAReadInOrderKeeps) {
  std::mt19937 random(20250103);
  for (int round = 0; round < 300; ++round) {
    const std::string text = testing::randomText(random, 200);
    const std::size_t failAt = random() % (text.size() + 1);
    for (std::size_t partSize : {1, 3, 7, 100}) {
      ASSERT_EQ(scanInParts(text, evenStarts(text.size(), partSize), failAt),
                scanInOrder(text, partSize, failAt))
          << "round " << round << ", parts of " << partSize << ", failing at " << failAt;
    }
    ASSERT_EQ(scanInParts(text, randomStarts(random, text.size()), failAt),
              scanInOrder(text, 4096, failAt))
        << "round " << round << ", random parts, failing at " << failAt;
  }
}

TEST(PartScanTest, TheTokenOverASplitIsLeftForTheJoinerByBothParts) {
  const std::string text = "see http://split.example/page now";
  FoundAddresses found;
  TokenCutter cutter;
  PartScan first;
  PartScan second;
  std::vector<char> buffer(24);
  MemorySource source(text, std::nullopt, MemorySource::Access::Positional);
  scanPart(source, {0, 12, false}, buffer, cutter, found, first);
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(first.tail, "http://s");
  EXPECT_EQ(first.reads, std::vector<std::uint64_t>{12});
  scanPart(source, {12, 0, true}, buffer, cutter, found, second);
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(second.head, "plit.example/page");
  EXPECT_TRUE(second.headEnds);
  EXPECT_EQ(second.reads, std::vector<std::uint64_t>{text.size() - 12});
  AddressBatch joined;
  PartJoiner joiner;
  joiner.add(first, found, joined);
  EXPECT_TRUE(joined.empty());
  joiner.add(second, found, joined);
  EXPECT_EQ(joined.views(), std::vector<std::string_view>{"http://split.example/page"});
}

}  // namespace
}  // namespace tamberlin
