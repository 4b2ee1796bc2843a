/*
 * Checks how addresses are cut out of raw bytes, and how scan results, progress reports and read
 * failures reach the caller. Small helpers feed a text through an in-memory source into a batch,
 * then compare the batch as a set with hand-written results or with a slow reference scanner. The
 * same bytes are scanned at many read sizes, because the result must not depend on where one read
 * ends and the next begins. Later tests go through the entry level with real files or a replaced
 * opener, and the last ones exercise the batch alone: folding, order, limits and hashes.
 */
#include "core/scanner.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/found_addresses.h"
#include "core/scan_entry.h"
#include "tests/core/memory_source.h"
#include "tests/core/random_text.h"
#include "tests/core/reference_scanner.h"

namespace tamberlin {
namespace {

using testing::MemorySource;
using testing::randomText;
using testing::referenceIsAddressChar;
using testing::referenceScan;
using Addresses = std::set<std::string>;

// Every token of a case must also straddle reads of these sizes.
constexpr std::size_t kReadSizes[] = {1, 2, 3, 7, 4096, 4097, kDefaultReadSize};

// What the batch holds, read both ways the scan run reads it.
Addresses toSet(AddressBatch& batch) {
  // The views are copied into strings before take() runs, because a string_view owns no text and
  // take() leaves the batch empty. A batch can therefore be passed here only once per filling.
  Addresses viewed;
  for (std::string_view address : batch.views()) viewed.emplace(address);
  std::vector<std::string> taken = batch.take();
  // Compares the set with the vector, not with another set, so an address that take() returns
  // twice shows up as a size difference instead of being folded away.
  EXPECT_EQ(viewed.size(), taken.size());
  Addresses result(taken.begin(), taken.end());
  EXPECT_EQ(viewed, result);
  return result;
}

// A scan that finds nothing must still report Completed, so an empty result here means that no
// token qualified and not that reading stopped early.
Addresses scanText(const std::string& bytes, std::size_t readSize) {
  MemorySource source(bytes);
  AddressBatch batch;
  EXPECT_EQ(scanSource(source, batch, nullptr, readSize, "memory"), ScanOutcome::Completed);
  return toSet(batch);
}

// Compares all 256 byte values with the reference, then counts the members. The fixed total
// catches the case where the set and the reference change together and still agree.
TEST(AddressCharSetTest, HoldsExactlyTheEightyFourAddressBytes) {
  int members = 0;
  for (int value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    EXPECT_EQ(isAddressChar(addressCharSet(), byte), referenceIsAddressChar(byte)) << value;
    members += isAddressChar(addressCharSet(), byte);
  }
  EXPECT_EQ(members, 84);
}

TEST(RemoveDotsTest, StripsTrailingDotsAndRefusesOverlongTokens) {
  // The length limit applies before dots are removed. 7 + 247 = 254 characters come back
  // unchanged, while 7 + 240 + 8 dots = 255 are refused although only 247 would remain. Refusal
  // shows as a text without an address prefix, not as an error.
  const struct {
    std::string token;
    std::string expected;
  } kCases[] = {
      {"http://a.b...", "http://a.b"},
      {"http://a.b", "http://a.b"},
      {"....", ""},
      {"", ""},
      {"a.b.c.", "a.b.c"},
      {"http://" + std::string(247, 'a'), "http://" + std::string(247, 'a')},
      {"http://" + std::string(240, 'a') + std::string(8, '.'), "aaaaaaaaaaaaaaaaaaaaaa"},
  };
  for (const auto& c : kCases) EXPECT_EQ(stripTrailingDots(c.token), c.expected) << c.token;
}

TEST(CheckStringTest, ComparesTheThreePrefixesExactly) {
  const struct {
    std::string_view token;
    bool expected;
  } kCases[] = {
      {"http://x", true},   {"ftp://x", true},   {"@http://x", true}, {"http:", true},
      {"ftp:", true},       {"@http:", true},    {"http", false},     {"HTTP://x", false},
      {"https://x", false}, {"@ftp://x", false}, {"xhttp://", false}, {"", false},
      {"ftp", false},       {"@http", false},
  };
  for (const auto& c : kCases) EXPECT_EQ(hasAddressPrefix(c.token), c.expected) << c.token;
}

// One input with the full set of addresses it must yield; the name appears only in failure
// messages. An empty expected set means that every token of the input is refused.
struct TokenCase {
  const char* name;
  std::string bytes;
  Addresses expected;
};

// The two length limits are measured at different moments. The upper one, 254, counts trailing
// dots; the lower one, 8, does not: "http:....." has 10 characters but leaves only the 5 of
// "http:" and is refused. Characters such as apostrophes and parentheses belong to tokens, so one
// in front of a prefix spoils the address. The two-byte case gives its length, 32, because a
// string built from a plain literal would stop at the first zero byte.
std::vector<TokenCase> tokenCases() {
  // 7 + 247 = 254 characters, the longest token that is accepted; the case with 248 letters is one
  // over.
  const std::string longest = "http://" + std::string(247, 'a');
  return {
      {"empty file", "", {}},
      {"plain address", "go to http://a.example/x now", {"http://a.example/x"}},
      {"capital prefix lowers the whole token",
       "HTTP://WWW.EXAMPLE.COM/Path",
       {"http://www.example.com/path"}},
      {"only A to Z are lowered",
       "HTTP://A@Z\\^_`~!#$%&'()*+,-./;",
       {"http://a@z\\^_`~!#$%&'()*+,-./;"}},
      {"ftp prefix", "FTP://Files.Example ftp:abcd", {"ftp://files.example", "ftp:abcd"}},
      {"at-sign prefix keeps its at-sign", "mail @HTTP://x.example", {"@http://x.example"}},
      {"other schemes are refused",
       "https://secure.example ftps://a.example mailto:who@example.org gopher://x.example "
       "www.example.com/page @ftp://a.example @@http://a.example",
       {}},
      {"prefix must start the token",
       "xhttp://a.example abcdefhttp://b.example a:b:http://c.ex",
       {}},
      {"trailing dots go",
       "see http://x.org/a... now http://y.org.",
       {"http://x.org/a", "http://y.org"}},
      {"prefix and dots only", "http:..... ftp:.........", {}},
      {"seven characters are too few", "http:// ftp:abc @http:", {}},
      {"eight characters are enough", "http://a http:abc", {"http://a", "http:abc"}},
      {"query is cut at the question mark", "http://a.example/p?q=1&r=2", {"http://a.example/p"}},
      {"equals sign ends a token", "u=http://a.example=b", {"http://a.example"}},
      {"address in double quotes",
       "<a href=\"http://q.example/s\">link</a>",
       {"http://q.example/s"}},
      {"apostrophes and parentheses join the token", "'http://x.example' (http://y.example)", {}},
      {"byte above 127 ends a token", "http://caf\xc3\xa9.example", {"http://caf"}},
      {"two-byte encoding yields nothing",
       std::string("h\0t\0t\0p\0:\0/\0/\0x\0.\0e\0x\0a\0m\0p\0l\0e\0", 32),
       {}},
      {"the same address once",
       "http://a.example HTTP://A.EXAMPLE http://a.example",
       {"http://a.example"}},
      {"colons after the prefix stay", "x http://a:b:c:d", {"http://a:b:c:d"}},
      {"254 characters are accepted", longest + " ", {longest}},
      {"255 characters are refused", "http://" + std::string(248, 'a'), {}},
      {"255 before dot removal are refused",
       "http://" + std::string(240, 'a') + std::string(8, '.'),
       {}},
      {"254 before dot removal are accepted",
       "http://" + std::string(240, 'a') + std::string(7, '.'),
       {"http://" + std::string(240, 'a')}},
      {"long run before a prefix",
       std::string(5000, 'b') + "http://x.example " + std::string(300, ':'),
       {}},
      {"separator after a long run",
       std::string(5000, 'b') + " http://x.example",
       {"http://x.example"}},
      {"address across the first block boundary",
       std::string(4090, ' ') + "http://boundary.example/x ",
       {"http://boundary.example/x"}},
  };
}

TEST(ScanSourceTest, CutsTokensByTheRulesAtEveryReadSize) {
  for (const TokenCase& c : tokenCases()) {
    // At read size 1 each token is spread over as many reads as it has characters, so whatever the
    // scanner carries from one read to the next has to survive every possible cut.
    for (std::size_t readSize : kReadSizes) {
      EXPECT_EQ(scanText(c.bytes, readSize), c.expected) << c.name << ", read size " << readSize;
    }
  }
}

TEST(ScanSourceTest, EverySeparatorEndsAToken) {
  for (int value = 0; value < 256; ++value) {
    if (referenceIsAddressChar(static_cast<unsigned char>(value))) continue;
    const std::string bytes = "http://ab" + std::string(1, static_cast<char>(value)) + "cd";
    // With reads of 4 the bytes arrive as "http", "://a" and then "b", the separator and "cd", so
    // the separator falls inside a read. With reads of 1 it arrives alone.
    for (std::size_t readSize : {std::size_t{1}, std::size_t{4}, kDefaultReadSize}) {
      EXPECT_EQ(scanText(bytes, readSize), Addresses{"http://ab"}) << value;
    }
  }
}

// No separator follows the address, so the end of the input has to close the last token. The
// lengths place that end just before, on and just after a 4096-byte boundary, and on a second one.
TEST(ScanSourceTest, FindsAnAddressThatEndsTheFile) {
  const std::string address = "http://end.example";
  for (std::size_t length : {10, 4095, 4096, 4097, 8192}) {
    const std::string tail = address.substr(0, std::min(address.size(), length));
    const std::string bytes = std::string(length - tail.size(), '\n') + tail;
    const Addresses expected = referenceScan(bytes);
    // Makes sure the reference itself finds the address; otherwise two empty sets would agree and
    // the comparison below would prove nothing.
    ASSERT_EQ(expected.size(), 1u);
    for (std::size_t readSize : kReadSizes) {
      EXPECT_EQ(scanText(bytes, readSize), expected) << length << ", read size " << readSize;
    }
  }
}

TEST(ScanSourceTest, AgreesWithTheByteByByteReferenceOnRandomInput) {
  // The fixed seed makes each run use the same texts, so the round number in a failure message is
  // enough to reproduce it. Adding or removing a draw changes all later rounds.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> oddReadSize(1, 600);
  for (int round = 0; round < 400; ++round) {
    // Rounds 0 to 379 pass 200 and the last 20 pass 6000, which keeps most rounds cheap.
    const std::string text = randomText(random, round < 380 ? 200 : 6000);
    const Addresses expected = referenceScan(text);
    for (std::size_t readSize : kReadSizes) {
      ASSERT_EQ(scanText(text, readSize), expected) << "round " << round << ", read " << readSize;
    }
    // A drawn size from 1 to 600 adds cuts that the fixed list does not have. It comes from the
    // same generator as the texts, so it is part of the reproducible sequence.
    const std::size_t odd = oddReadSize(random);
    ASSERT_EQ(scanText(text, odd), expected) << "round " << round << ", read " << odd;
  }
}

// Big files are read ahead on a helper thread while the scan runs.
TEST(ScanSourceTest, ReadsBigFilesAheadWithTheSameResult) {
  std::mt19937 random(20261215);
  std::string text;
  while (text.size() < (std::size_t{5} << 20)) text += randomText(random, 6000);
  const Addresses expected = referenceScan(text);
  for (const std::size_t readSize : {std::size_t{4097}, kDefaultReadSize}) {
    ASSERT_EQ(scanText(text, readSize), expected) << readSize;
  }
  // The failure lies 100000 bytes before the end, so more than 5 MiB less that amount is served
  // first and the scan is well under way when it happens.
  const std::size_t failAt = text.size() - 100000;
  MemorySource failing(text, failAt);
  AddressBatch batch;
  EXPECT_EQ(scanSource(failing, batch, nullptr, 4096, "big"), ScanOutcome::AccessDenied);
  // Every token that ends before the failure is kept, and nothing after it.
  std::size_t lastSeparator = failAt - 1;
  while (referenceIsAddressChar(static_cast<unsigned char>(text[lastSeparator]))) --lastSeparator;
  // Two bounds enclose the result. The first text stops at the last separator before the failure,
  // so it holds only tokens that had surely ended; the second runs up to the failure and counts a
  // token cut there as ended. The kept set may differ from the first only by that cut token.
  const Addresses ended = referenceScan(text.substr(0, lastSeparator));
  const Addresses served = referenceScan(text.substr(0, failAt));
  const Addresses kept = toSet(batch);
  // std::includes needs both ranges sorted, which std::set guarantees.
  EXPECT_TRUE(std::includes(kept.begin(), kept.end(), ended.begin(), ended.end()));
  EXPECT_TRUE(std::includes(served.begin(), served.end(), kept.begin(), kept.end()));
}

// Stores the calls in the order they arrive. An empty started list is how other tests see that a
// scan was refused before anything was announced.
class RecordingProgress : public ScanProgress {
 public:
  void fileStarted(const std::string& path, std::uint64_t size) override {
    started.emplace_back(path, size);
  }
  void bytesScanned(std::uint64_t done) override { positions.push_back(done); }

  std::vector<std::pair<std::string, std::uint64_t>> started;
  std::vector<std::uint64_t> positions;
};

TEST(ScanProgressTest, ReportsEveryWholePercentStepOfAThousandBytes) {
  for (std::size_t readSize : kReadSizes) {
    MemorySource source(std::string(1000, 'x'));
    AddressBatch batch;
    RecordingProgress progress;
    ASSERT_EQ(scanSource(source, batch, &progress, readSize, "/tmp/p"), ScanOutcome::Completed);
    ASSERT_EQ(progress.started.size(), 1u);
    // The size is announced once, with the path exactly as it was given to the scan.
    EXPECT_EQ(progress.started[0], std::make_pair(std::string("/tmp/p"), std::uint64_t{1000}));
    const auto& seen = progress.positions;
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end())) << readSize;
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back(), 1000u);
    // One percent of 1000 bytes is 10, so 10, 20 and so on up to 1000 must each appear. This holds
    // even when a single read delivers the whole text, so steps inside a read are reported too.
    for (std::uint64_t step = 10; step <= 1000; step += 10) {
      EXPECT_NE(std::find(seen.begin(), seen.end(), step), seen.end()) << step << ", " << readSize;
    }
    // Rounds up: at read size 7 this is 1006 / 7 = 143 reads. At most one report for each read and
    // one for each percent are allowed, here 243, which keeps progress from being called for every
    // byte at large read sizes.
    const std::size_t reads = (1000 + readSize - 1) / readSize;
    EXPECT_LE(seen.size(), reads + 100) << readSize;
  }
}

// One percent of 37 bytes is less than a byte, so the steps are single bytes: exactly 1 to 37,
// with no position repeated or left out.
TEST(ScanProgressTest, ReportsEveryByteOfAFileUnderAHundredBytes) {
  MemorySource source(std::string(37, 'x'));
  AddressBatch batch;
  RecordingProgress progress;
  scanSource(source, batch, &progress, kDefaultReadSize, "p");
  std::vector<std::uint64_t> expected(37);
  for (std::uint64_t i = 0; i < 37; ++i) expected[i] = i + 1;
  EXPECT_EQ(progress.positions, expected);
}

// Serves zeros, with an address as its last bytes, without holding them.
class HugeSource : public ByteSource {
 public:
  HugeSource(std::uint64_t size, std::string tail) : size_(size), tail_(std::move(tail)) {}
  std::uint64_t size() override { return size_; }
  // Returns 0 once everything is served. The minimum is taken in 64 bits before narrowing, because
  // the bytes still left may exceed what a smaller type holds.
  std::size_t read(char* buffer, std::size_t capacity) override {
    const std::size_t count =
        static_cast<std::size_t>(std::min<std::uint64_t>(capacity, size_ - served_));
    // The tail must not be longer than the whole size, or this unsigned subtraction would wrap.
    const std::uint64_t tailStart = size_ - tail_.size();
    std::memset(buffer, 0, count);
    // Works with absolute positions, so the tail comes out right even when it is split over two
    // reads. For a block that ends before the tail the start already lies past the block and the
    // loop does nothing.
    for (std::uint64_t at = std::max(served_, tailStart); at < served_ + count; ++at) {
      buffer[at - served_] = tail_[at - tailStart];
    }
    served_ += count;
    return count;
  }

 private:
  std::uint64_t size_;
  std::string tail_;
  std::uint64_t served_ = 0;
};

TEST(ScanSourceTest, ScansFilesBeyondFourGibibytesWhole) {
  // The size is 4294971395, which would wrap to 4099 in 32 bits. The address fills the last 21
  // bytes, so only a scan that goes on to the true end can find it.
  const std::uint64_t size = (std::uint64_t{1} << 32) + 4099;
  HugeSource source(size, " http://beyond.example");
  AddressBatch batch;
  RecordingProgress progress;
  ASSERT_EQ(scanSource(source, batch, &progress, kDefaultReadSize, "huge"), ScanOutcome::Completed);
  EXPECT_EQ(toSet(batch), Addresses{"http://beyond.example"});
  EXPECT_EQ(progress.started.at(0).second, size);
  EXPECT_EQ(progress.positions.back(), size);
}

// A scratch folder of real files, removed afterwards.
class ScanFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the pattern has to be a writable string,
    // and it holds the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "scanner-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    // The folder's own permissions come first, since listing and emptying it needs them; the files
    // inside follow.
    std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
    for (const auto& file : std::filesystem::directory_iterator(folder_)) {
      std::filesystem::permissions(file.path(), std::filesystem::perms::owner_all);
    }
    std::filesystem::remove_all(folder_);
  }
  std::string write(const std::string& name, const std::string& bytes) {
    const std::string path = (folder_ / name).string();
    // The stream is a temporary that is destroyed at the end of this statement, so the bytes are
    // flushed and the file is closed before the path is handed out. Binary mode keeps the bytes
    // unchanged.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }

  std::filesystem::path folder_;
  // GoogleTest builds a new fixture object for each test, so both lists start empty every time.
  AddressBatch addlist_;
  AddressBatch removelist_;
};

TEST_F(ScanFileTest, ScansAnAddFileIntoTheAddList) {
  const std::string path = write("page.htm", "<a href=\"http://x.example/\">x</a> FTP://Y.Example");
  EXPECT_EQ(scanEntry(makeAddEntry(path), addlist_, removelist_, nullptr), kScanCompleted);
  // The parentheses around the set are needed: the preprocessor would otherwise take the comma
  // between the braces as a separator of macro arguments.
  EXPECT_EQ(toSet(addlist_), (Addresses{"http://x.example/", "ftp://y.example"}));
  EXPECT_TRUE(removelist_.empty());
}

TEST_F(ScanFileTest, ScansARemoveFileIntoTheRemoveList) {
  const std::string path = write("gone.txt", "http://gone.example");
  EXPECT_EQ(scanEntry(makeRemoveEntry(path), addlist_, removelist_, nullptr), kScanCompleted);
  EXPECT_EQ(toSet(removelist_), Addresses{"http://gone.example"});
  EXPECT_TRUE(addlist_.empty());
}

TEST_F(ScanFileTest, ScansAReadOnlyFile) {
  const std::string path = write("locked.txt", "http://locked.example");
  // Mode 0444 grants reading only, so for an ordinary user an open that also asked for write
  // access would fail here.
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  EXPECT_EQ(scanEntry(makeAddEntry(path), addlist_, removelist_, nullptr), kScanCompleted);
  EXPECT_EQ(toSet(addlist_), Addresses{"http://locked.example"});
}

// On Linux a folder can be opened for reading, so a successful open alone does not prove that
// there is a file to scan. Both paths must be refused before fileStarted is called.
TEST_F(ScanFileTest, DeniesMissingFilesAndFolders) {
  RecordingProgress progress;
  for (const std::string& path : {(folder_ / "missing.txt").string(), folder_.string()}) {
    EXPECT_EQ(scanEntry(makeAddEntry(path), addlist_, removelist_, &progress), kAccessDenied)
        << path;
  }
  EXPECT_TRUE(addlist_.empty());
  EXPECT_TRUE(progress.started.empty());
}

// An empty file is no failure: it is still announced, with size 0, and completes.
TEST_F(ScanFileTest, AnEmptyFileCompletesWithNothing) {
  RecordingProgress progress;
  const std::string path = write("empty.txt", "");
  EXPECT_EQ(scanEntry(makeAddEntry(path), addlist_, removelist_, &progress), kScanCompleted);
  EXPECT_TRUE(addlist_.empty());
  EXPECT_EQ(progress.started.at(0), std::make_pair(path, std::uint64_t{0}));
}

TEST_F(ScanFileTest, KnowsTheSizeOfASparseFileBeyondFourGibibytes) {
  const std::string path = write("sparse.bin", "");
  // Extends the file without writing data, so on a file system with holes it takes hardly any
  // space. 5 GiB is 5368709120 bytes, of which 32 bits would keep only 1073741824. Only the size
  // is asked for; nothing is scanned.
  std::filesystem::resize_file(path, std::uint64_t{5} << 30);
  const auto source = openFileForScan(path);
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->size(), std::uint64_t{5} << 30);
}

TEST(ScanFailureTest, AReadFailureKeepsEarlierAddressesAndDropsThePendingToken) {
  const std::string kept = "x http://kept.example ";
  const std::string bytes = kept + "http://pending.example and http://later.example";
  for (std::size_t readSize : kReadSizes) {
    ScanOptions options;
    options.readSize = readSize;
    // The opener stands in for the file system, so the path need not exist. It must receive the
    // path of the entry unchanged.
    options.opener = [&](const std::string& path) -> std::unique_ptr<ByteSource> {
      EXPECT_EQ(path, "/data/file.txt");
      return std::make_unique<MemorySource>(bytes, kept.size() + 12);
    };
    AddressBatch addList;
    AddressBatch removeList;
    // The denied result and the list are independent: a caller that gets kAccessDenied may still
    // find addresses in the list.
    EXPECT_EQ(scanEntry(makeAddEntry("/data/file.txt"), addList, removeList, nullptr, options),
              kAccessDenied);
    EXPECT_EQ(toSet(addList), Addresses{"http://kept.example"}) << readSize;
  }
}

TEST(ScanFailureTest, AFailedSizeQueryShowsNothing) {
  class NoSize : public MemorySource {
   public:
    // The source does hold a readable address, so the empty list at the end shows that the scan
    // never got as far as using its bytes.
    NoSize() : MemorySource("http://never.example") {}
    // The exception must not leave scanEntry, which turns it into kAccessDenied. The size is
    // needed for fileStarted, so nothing has been announced at that point.
    std::uint64_t size() override { throw Failure("Read error"); }
  };
  ScanOptions options;
  options.opener = [](const std::string&) { return std::make_unique<NoSize>(); };
  AddressBatch addList;
  AddressBatch removeList;
  RecordingProgress progress;
  EXPECT_EQ(scanEntry(makeAddEntry("f"), addList, removeList, &progress, options), kAccessDenied);
  EXPECT_TRUE(progress.started.empty());
  EXPECT_TRUE(addList.empty());
}

// Duplicates fold within one call and across calls, and a repeat does not move an entry: b, a
// followed by a, c, b gives b, a, c.
TEST(AddressBatchTest, FoldsDuplicatesKeepsFirstFoundOrderAndEmptiesWhenTaken) {
  AddressBatch batch;
  batch.addAll(std::vector<std::string_view>{"http://b.example", "http://a.example"});
  batch.addAll(
      std::vector<std::string_view>{"http://a.example", "http://c.example", "http://b.example"});
  EXPECT_EQ(batch.count(), 3u);
  EXPECT_EQ(batch.views(), (std::vector<std::string_view>{"http://b.example", "http://a.example",
                                                          "http://c.example"}));
  EXPECT_EQ(batch.take(),
            (std::vector<std::string>{"http://b.example", "http://a.example", "http://c.example"}));
  EXPECT_TRUE(batch.empty());
  // The batch stays usable after take(), and clear() must empty it just as completely.
  batch.addAll(std::vector<std::string_view>{"http://c.example"});
  batch.clear();
  EXPECT_EQ(batch.count(), 0u);
  EXPECT_TRUE(batch.views().empty());
}

TEST(AddressBatchTest, KeepsEveryDistinctAddressOfALargeBatch) {
  // Long enough to fill several blocks of stored text and grow the table often.
  const std::string padding(200, 'x');
  std::vector<std::string> texts;
  for (int i = 0; i < 20000; ++i)
    texts.push_back("http://host" + std::to_string(i % 7000) + padding);
  // The empty string and a text of exactly the greatest length are both valid entries. With the
  // 7000 hosts from i % 7000 they make 7002.
  texts.push_back("");
  texts.push_back(std::string(AddressBatch::kLongestAddress, 'h'));
  // Built only after the last push_back, because a growing vector may move its strings and leave
  // earlier views dangling.
  const std::vector<std::string_view> views(texts.begin(), texts.end());
  AddressBatch batch;
  batch.addAll(views);
  // Host 6999 is already present and folds, host 7000 is new, so the count becomes 7003. The text
  // is added in a second call to check folding against a table that has already grown.
  const std::string more[] = {"http://host6999" + padding, "http://host7000" + padding};
  batch.addAll(std::vector<std::string_view>(std::begin(more), std::end(more)));
  EXPECT_EQ(batch.count(), 7003u);
  const Addresses taken = toSet(batch);
  EXPECT_EQ(taken.size(), 7003u);
  EXPECT_TRUE(taken.count("") && taken.count("http://host0" + padding) &&
              taken.count("http://host7000" + padding) &&
              taken.count(std::string(AddressBatch::kLongestAddress, 'h')));
}

// Addresses handed over with the hashes their finder worked out fold with the
// same addresses added plainly, and a hash list left behind by later finds is
// not trusted.
TEST(AddressBatchTest, FoldsAddressesHandedOverWithTheirHashesAsAddedPlainly) {
  AddressBatch batch;
  batch.addAll(std::vector<std::string_view>{"http://a.example", "http://b.example"});
  FoundAddresses found;
  // The callback writes straight into the text storage of the finder and returns true for each
  // address here.
  const auto append = [&](std::string_view address) {
    found.appendWith([&](std::string& text) {
      text.append(address);
      return true;
    });
  };
  append("http://b.example");
  append("http://c.example");
  found.hashAll();
  found.handTo(batch);
  // hashAll ran before these two were added, so its hashes do not belong to them. The first must
  // still fold with the entry the batch got at the start, and the second must be added as new.
  append("http://a.example");
  append("http://d.example");
  found.handTo(batch);
  EXPECT_EQ(batch.views(), (std::vector<std::string_view>{"http://a.example", "http://b.example",
                                                          "http://c.example", "http://d.example"}));
}

TEST(AddressBatchTest, RefusesAnAddressLongerThanItCanHold) {
  AddressBatch batch;
  // One character over the limit must throw instead of being cut short; a text of exactly the
  // limit is accepted by the large batch test.
  const std::string tooLong(AddressBatch::kLongestAddress + 1, 'h');
  EXPECT_THROW(batch.addAll(std::vector<std::string_view>{tooLong}), std::length_error);
}

}  // namespace
}  // namespace tamberlin
