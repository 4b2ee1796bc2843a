// Big files read in parts side by side by the modern rule: the parts, joined
// in order, give exactly the addresses, and the order, of one read from start
// to end, and that is what the plain reference finds.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/address_batch.h"
#include "core/modern_cutter.h"
#include "core/part_scan.h"
#include "core/scanner.h"
#include "tests/core/memory_source.h"
#include "tests/core/modern_random_text.h"
#include "tests/core/modern_reference_scanner.h"

namespace tamberlin {
namespace {

using testing::MemorySource;
using Found = std::vector<std::string>;

Found inOrderFound(AddressBatch& batch) {
  Found found;
  // Copies the texts, since the views own nothing and the callers' batches end with their
  // functions.
  for (std::string_view address : batch.views()) found.emplace_back(address);
  return found;
}

Found scanInOrder(const std::string& text, std::size_t readSize,
                  std::optional<std::size_t> failAt = std::nullopt) {
  MemorySource source(text, failAt);
  AddressBatch batch;
  scanSource(source, batch, nullptr, readSize, "in order", AddressForms::Modern);
  return inOrderFound(batch);
}

// Read in parts that begin at `starts` (the first at 0), each on its own and
// joined in order; the parts stop at the first that fails.
Found scanInParts(const std::string& text, const std::vector<std::uint64_t>& starts,
                  std::optional<std::size_t> failAt = std::nullopt) {
  // Parts are read by offset, so the source must be Positional.
  MemorySource source(text, failAt, MemorySource::Access::Positional);
  std::uint64_t longest = 1;
  for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
    // The last part is not measured. With starts {0} alone the buffer holds two bytes whatever the
    // text's size, so that part must manage with several reads.
    longest = std::max(longest, starts[i + 1] - starts[i]);
  }
  std::vector<char> buffer(longest + 1);
  AddressBatch batch;
  ModernCutter cutter;
  FoundAddresses found;
  PartScan scan;
  PartJoiner joiner(AddressForms::Modern);
  std::uint64_t bytes = 0;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const bool last = i + 1 == starts.size();
    // The buffer, cutter, results and scan are reused from part to part; only the joiner has to
    // remember what an earlier part left open.
    found.clear();
    scanPart(source, {starts[i], last ? 0 : starts[i + 1], last}, buffer, cutter, found, scan);
    // A byte reported by two parts, or by none, breaks the sum checked at the end.
    for (std::uint64_t read : scan.reads) bytes += read;
    joiner.add(scan, found, batch);
    // The failing part is joined first, so what it found before the failure counts. Returning here
    // also skips the byte check, which cannot hold when some bytes were never read.
    if (scan.failed) return inOrderFound(batch);
  }
  EXPECT_EQ(bytes, text.size()) << "every byte is counted once";
  return inOrderFound(batch);
}

std::vector<std::uint64_t> evenStarts(std::size_t size, std::size_t partSize) {
  std::vector<std::uint64_t> starts{0};
  // Size 10 in parts of 4 gives 0, 4, 8; size 8 gives 0, 4, with no empty part at the end. An
  // empty text still gets one part.
  for (std::uint64_t at = partSize; at < size; at += partSize) starts.push_back(at);
  return starts;
}

std::vector<std::uint64_t> randomStarts(std::mt19937& random, std::size_t size) {
  // A length of at least 1 keeps the starts strictly rising.
  std::uniform_int_distribution<std::size_t> length(1, 600);
  std::vector<std::uint64_t> starts{0};
  for (std::uint64_t at = length(random); at < size; at += length(random)) starts.push_back(at);
  return starts;
}

// Addresses laid across splits: a scheme cut in two, brackets opened in one
// part and closed in the next, a UTF-8 host cut inside a character, a run
// over the limit with no byte in it that ends every address, and stretches of
// several addresses between such bytes.
std::vector<std::string> boundaryTexts() {
  // With 4090 letters the run is 8 + 4090 = 4098 bytes, just over the limit of 4096, so it is
  // dropped while the address after it must still be found.
  return {
      "see https://split.example/page now",
      "(https://a.example/wiki/Thing_(band)) and [x](https://b.example/1)[y](https://b.example/2)",
      "\xE2\x80\x9Chttps://b\xC3\xBC"
      "cher.example/\xC3\xA9t\xC3\xA9\xE2\x80\x9D, ok",
      "xhttps://no.example https://yes.example/?a=1&amp;b=2.",
      "mailto:who@mail.example, MAILTO:Other@Mail.Example!",
      "(https://" + std::string(4090, 'q') + ")(https://after.example/)",
      "https://" + std::string(5000, 'q') + " https://next.example",
      "a(https://one.example)(https://two.example)(https://three.example)b",
  };
}

TEST(ModernPartScanTest, PartsOfEverySizeFindWhatAReadInOrderAndTheReferenceFind) {
  std::vector<std::string> texts = boundaryTexts();
  std::mt19937 random(20251217);
  for (int i = 0; i < 150; ++i) texts.push_back(testing::randomModernText(random, 120));
  for (const std::string& text : texts) {
    const Found expected = scanInOrder(text, kDefaultReadSize);
    // The set compares only which addresses were found; their order and repeats are compared
    // between the two ways of reading below.
    ASSERT_EQ(std::set<std::string>(expected.begin(), expected.end()),
              testing::referenceModernScan(text))
        << text;
    // Parts of one byte put a split between every two bytes, so each address has to be carried
    // over many parts. 4096 and 4097 lie at the run limit.
    for (std::size_t partSize : {1, 2, 3, 7, 12, 13, 64, 4096, 4097}) {
      ASSERT_EQ(scanInParts(text, evenStarts(text.size(), partSize)), expected)
          << "parts of " << partSize << " in: " << text;
    }
  }
}

TEST(ModernPartScanTest, RandomSplitsFindWhatAReadInOrderFinds) {
  std::mt19937 random(20251218);
  for (int round = 0; round < 300; ++round) {
    const std::string text = testing::randomModernText(random, round < 280 ? 300 : 3000);
    const Found expected = scanInOrder(text, kDefaultReadSize);
    for (int split = 0; split < 4; ++split) {
      ASSERT_EQ(scanInParts(text, randomStarts(random, text.size())), expected)
          << "round " << round << ", split " << split;
    }
  }
}

TEST(ModernPartScanTest, AFailingPartKeepsExactlyWhatAReadInOrderKeeps) {
  std::mt19937 random(20251219);
  for (int round = 0; round < 300; ++round) {
    const std::string text = testing::randomModernText(random, 200);
    // Runs from 0, where the first read fails, up to the text's size, where every byte is served
    // and the read after the last one fails.
    const std::size_t failAt = random() % (text.size() + 1);
    for (std::size_t partSize : {1, 3, 7, 100}) {
      ASSERT_EQ(scanInParts(text, evenStarts(text.size(), partSize), failAt),
                scanInOrder(text, partSize, failAt))
          << "round " << round << ", parts of " << partSize << ", failing at " << failAt;
    }
    // The part sizes and the read size differ here, so what is kept may depend only on where the
    // failure lies.
    ASSERT_EQ(scanInParts(text, randomStarts(random, text.size()), failAt),
              scanInOrder(text, 4096, failAt))
        << "round " << round << ", random parts, failing at " << failAt;
  }
}

TEST(ModernPartScanTest, TheAddressOverASplitIsLeftForTheJoinerAndComesOutOnce) {
  const std::string text = "see (https://split.example/Page) now";
  FoundAddresses found;
  ModernCutter cutter;
  PartScan first;
  PartScan second;
  std::vector<char> buffer(40);
  MemorySource source(text, std::nullopt, MemorySource::Access::Positional);
  scanPart(source, {0, 14, false}, buffer, cutter, found, first);
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(first.tail, "(https://s");
  scanPart(source, {14, 0, true}, buffer, cutter, found, second);
  EXPECT_TRUE(found.empty());
  // The head runs past ')' to the space: this part cannot tell whether the bracket closes one
  // opened earlier, whereas a space ends an address in any case.
  EXPECT_EQ(second.head, "plit.example/Page) ");
  EXPECT_TRUE(second.headEnds);
  AddressBatch joined;
  PartJoiner joiner(AddressForms::Modern);
  joiner.add(first, found, joined);
  EXPECT_TRUE(joined.empty());
  joiner.add(second, found, joined);
  EXPECT_EQ(joined.views(), std::vector<std::string_view>{"https://split.example/Page"});
}

}  // namespace
}  // namespace tamberlin
