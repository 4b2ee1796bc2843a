// Big files read in parts side by side, under either rule: the parts, joined
// in order, give exactly the addresses, and the order, of one read from start
// to end, and that is what the plain reference finds.
#include "core/part_scan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/address_batch.h"
#include "core/modern_cutter.h"
#include "core/scanner.h"
#include "tests/core/memory_source.h"
#include "tests/core/modern_random_text.h"
#include "tests/core/modern_reference_scanner.h"
#include "tests/core/random_text.h"
#include "tests/core/reference_scanner.h"

namespace tamberlin {
namespace {

using testing::MemorySource;
using Found = std::vector<std::string>;

// One address over a split: the split, the part each side leaves for the
// joiner, and what the joiner makes of them.
struct Straddle {
  std::string text;
  std::uint64_t split;
  std::string tail;
  std::string head;
  std::string_view joined;
};

struct ClassicRule {
  static constexpr AddressForms kForms = AddressForms::Classic;
  using Cutter = TokenCutter;
  static constexpr unsigned kSeed = 20250101;
  static constexpr std::size_t kLongText = 5000;

  static std::string randomText(std::mt19937& random, std::size_t length) {
    return testing::randomText(random, length);
  }
  static std::set<std::string> reference(const std::string& text) {
    return testing::referenceScan(text);
  }
  // Around the longest token kept.
  static std::vector<std::size_t> partSizes() { return {1, 2, 3, 7, 64, 255, 256, 257}; }
  // Tokens of every length around the longest accepted, placed across a split.
  static std::vector<std::string> boundaryTexts() {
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
  static Straddle straddle() {
    return {"see http://split.example/page now", 12, "http://s", "plit.example/page",
            "http://split.example/page"};
  }
};

struct ModernRule {
  static constexpr AddressForms kForms = AddressForms::Modern;
  using Cutter = ModernCutter;
  static constexpr unsigned kSeed = 20251217;
  static constexpr std::size_t kLongText = 3000;

  static std::string randomText(std::mt19937& random, std::size_t length) {
    return testing::randomModernText(random, length);
  }
  static std::set<std::string> reference(const std::string& text) {
    return testing::referenceModernScan(text);
  }
  // Around the longest address kept.
  static std::vector<std::size_t> partSizes() { return {1, 2, 3, 7, 12, 13, 64, 4096, 4097}; }
  // Addresses laid across splits: a scheme cut in two, brackets opened in one
  // part and closed in the next, a UTF-8 host cut inside a character, a run
  // over the limit with no byte in it that ends every address, and stretches
  // of several addresses between such bytes.
  static std::vector<std::string> boundaryTexts() {
    return {
        "see https://split.example/page now",
        "(https://a.example/wiki/Thing_(band)) and "
        "[x](https://b.example/1)[y](https://b.example/2)",
        "\xE2\x80\x9Chttps://b\xC3\xBC"
        "cher.example/\xC3\xA9t\xC3\xA9\xE2\x80\x9D, ok",
        "xhttps://no.example https://yes.example/?a=1&amp;b=2.",
        "mailto:who@mail.example, MAILTO:Other@Mail.Example!",
        "(https://" + std::string(4090, 'q') + ")(https://after.example/)",
        "https://" + std::string(5000, 'q') + " https://next.example",
        "a(https://one.example)(https://two.example)(https://three.example)b",
    };
  }
  static Straddle straddle() {
    return {"see (https://split.example/Page) now", 14, "(https://s", "plit.example/Page) ",
            "https://split.example/Page"};
  }
};

template <typename Rule>
class PartScanTest : public ::testing::Test {
 protected:
  static Found inOrderFound(AddressBatch& batch) {
    Found found;
    for (std::string_view address : batch.views()) found.emplace_back(address);
    return found;
  }

  // The addresses in the order first found, read from start to end in reads
  // of `readSize`, failing at `failAt`.
  static Found scanInOrder(const std::string& text, std::size_t readSize,
                           std::optional<std::size_t> failAt = std::nullopt) {
    MemorySource source(text, failAt);
    AddressBatch batch;
    scanSource(source, batch, nullptr, readSize, "in order", Rule::kForms);
    return inOrderFound(batch);
  }

  // The same, read in parts that begin at `starts` (the first at 0), each part
  // on its own and joined in order; the parts stop at the first that fails.
  static Found scanInParts(const std::string& text, const std::vector<std::uint64_t>& starts,
                           std::optional<std::size_t> failAt = std::nullopt) {
    MemorySource source(text, failAt, MemorySource::Access::Positional);
    std::uint64_t longest = 1;
    for (std::size_t i = 0; i + 1 < starts.size(); ++i) {
      longest = std::max(longest, starts[i + 1] - starts[i]);
    }
    std::vector<char> buffer(longest + 1);
    AddressBatch batch;
    typename Rule::Cutter cutter;
    FoundAddresses found;
    PartScan scan;
    PartJoiner joiner(Rule::kForms);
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

  static std::vector<std::uint64_t> evenStarts(std::size_t size, std::size_t partSize) {
    std::vector<std::uint64_t> starts{0};
    for (std::uint64_t at = partSize; at < size; at += partSize) starts.push_back(at);
    return starts;
  }

  static std::vector<std::uint64_t> randomStarts(std::mt19937& random, std::size_t size) {
    std::uniform_int_distribution<std::size_t> length(1, 600);
    std::vector<std::uint64_t> starts{0};
    for (std::uint64_t at = length(random); at < size; at += length(random)) starts.push_back(at);
    return starts;
  }
};

using Rules = ::testing::Types<ClassicRule, ModernRule>;
TYPED_TEST_SUITE(PartScanTest, Rules);

TYPED_TEST(PartScanTest, PartsOfEverySizeFindWhatAReadInOrderAndTheReferenceFind) {
  std::vector<std::string> texts = TypeParam::boundaryTexts();
  std::mt19937 random(TypeParam::kSeed);
  for (int i = 0; i < 150; ++i) texts.push_back(TypeParam::randomText(random, 120));
  for (const std::string& text : texts) {
    const Found expected = this->scanInOrder(text, kDefaultReadSize);
    ASSERT_EQ(std::set<std::string>(expected.begin(), expected.end()), TypeParam::reference(text))
        << text;
    for (std::size_t partSize : TypeParam::partSizes()) {
      ASSERT_EQ(this->scanInParts(text, this->evenStarts(text.size(), partSize)), expected)
          << "parts of " << partSize << " in: " << text;
    }
  }
}

TYPED_TEST(PartScanTest, RandomSplitsFindWhatAReadInOrderFinds) {
  std::mt19937 random(TypeParam::kSeed + 1);
  for (int round = 0; round < 300; ++round) {
    const std::string text =
        TypeParam::randomText(random, round < 280 ? 300 : TypeParam::kLongText);
    const Found expected = this->scanInOrder(text, kDefaultReadSize);
    for (int split = 0; split < 4; ++split) {
      ASSERT_EQ(this->scanInParts(text, this->randomStarts(random, text.size())), expected)
          << "round " << round << ", split " << split;
    }
  }
}

// Bytes that cannot be read end the file there, as in a read in order: what
// ended before them stays, the address running into them goes.
TYPED_TEST(PartScanTest, AFailingPartKeepsExactlyWhatAReadInOrderKeeps) {
  std::mt19937 random(TypeParam::kSeed + 2);
  for (int round = 0; round < 300; ++round) {
    const std::string text = TypeParam::randomText(random, 200);
    const std::size_t failAt = random() % (text.size() + 1);
    for (std::size_t partSize : {1, 3, 7, 100}) {
      ASSERT_EQ(this->scanInParts(text, this->evenStarts(text.size(), partSize), failAt),
                this->scanInOrder(text, partSize, failAt))
          << "round " << round << ", parts of " << partSize << ", failing at " << failAt;
    }
    ASSERT_EQ(this->scanInParts(text, this->randomStarts(random, text.size()), failAt),
              this->scanInOrder(text, 4096, failAt))
        << "round " << round << ", random parts, failing at " << failAt;
  }
}

TYPED_TEST(PartScanTest, TheAddressOverASplitIsLeftForTheJoinerAndComesOutOnce) {
  const Straddle straddle = TypeParam::straddle();
  const std::string& text = straddle.text;
  FoundAddresses found;
  typename TypeParam::Cutter cutter;
  PartScan first;
  PartScan second;
  std::vector<char> buffer(text.size());
  MemorySource source(text, std::nullopt, MemorySource::Access::Positional);
  scanPart(source, {0, straddle.split, false}, buffer, cutter, found, first);
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(first.tail, straddle.tail);
  EXPECT_EQ(first.reads, std::vector<std::uint64_t>{straddle.split});
  scanPart(source, {straddle.split, 0, true}, buffer, cutter, found, second);
  EXPECT_TRUE(found.empty());
  EXPECT_EQ(second.head, straddle.head);
  EXPECT_TRUE(second.headEnds);
  EXPECT_EQ(second.reads, std::vector<std::uint64_t>{text.size() - straddle.split});
  AddressBatch joined;
  PartJoiner joiner(TypeParam::kForms);
  joiner.add(first, found, joined);
  EXPECT_TRUE(joined.empty());
  joiner.add(second, found, joined);
  EXPECT_EQ(joined.views(), std::vector<std::string_view>{straddle.joined});
}

}  // namespace
}  // namespace tamberlin
