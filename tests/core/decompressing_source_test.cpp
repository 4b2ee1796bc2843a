// Looking inside compressed files and archives: each is scanned as the bytes
// it holds, every case at several read sizes down to 1 byte, with the bytes of
// a file that is neither, damaged data and data that expands too far scanned
// as they are on disk.
#include "core/decompressing_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "core/address_batch.h"
#include "core/scan_entry.h"
#include "core/scanner.h"
#include "tests/core/archive_fixtures.h"
#include "tests/core/reference_scanner.h"
#include "tests/core/site_addresses.h"
#include "tests/core/temp_folder.h"

namespace tamberlin {
namespace {

using testing::archived;
using testing::compressed;
using testing::FileInMemory;
using testing::Member;
using testing::referenceScan;
using Addresses = std::set<std::string>;

// A read of 1 byte puts a read boundary inside every address and marker. 7 shares no factor with a
// power of two, so its read ends drift across block boundaries instead of falling on them: 4096
// leaves a remainder of 1 when divided by 7.
constexpr std::size_t kReadSizes[] = {1, 7, 4096, kDefaultReadSize};

// Records what a scan reports so that a test can check it afterwards. Nothing is reset between
// files: started keeps the size of the last file, while positions and notes pile up in the order
// they came.
struct Watch : ScanProgress {
  void fileStarted(const std::string&, std::uint64_t size) override { started = size; }
  void bytesScanned(std::uint64_t done) override { positions.push_back(done); }
  void fileNote(const std::string& path, const std::string& text) override {
    notes.push_back(path + ": " + text);
  }
  std::uint64_t started = 0;
  // Running totals as reported, not the length of each step, so the last one can be compared with
  // the file's size. Equal neighbours are kept.
  std::vector<std::uint64_t> positions;
  std::vector<std::string> notes;
};

// What one scan gave, gathered in one value so that the source and the batch can go away before
// the test looks at it.
struct Scanned {
  // Starts as something other than Completed, so a test that expects success passes only if the
  // scan really set it.
  ScanOutcome outcome = ScanOutcome::AccessDenied;
  // A set: order and repeats are lost, so comparisons say which addresses were found and not how
  // often or where.
  Addresses found;
  std::string note;
  Watch progress;
};

// Filled by position in braces, as in {readSize, false} or {readSize, true, {1000, needed}}, and
// what is left out keeps its default. Reordering the fields would therefore change what the tests
// below ask for.
struct Reading {
  std::size_t readSize = kDefaultReadSize;
  bool seekable = true;
  ExpansionLimit limit = {};
  // Left empty, no read fails. A number makes the file in memory fail after that many bytes, which
  // is how the disk failure test breaks off at half the file.
  std::optional<std::size_t> failAfter;
};

// Runs one scan over a file held in memory: the source wraps the file, scanSource pulls the bytes
// through it into the batch, and the batch is emptied into the result. A fresh source, batch and
// watch for every call keep one read size from influencing the next.
Scanned scanInside(const std::string& file, const Reading& reading) {
  DecompressingSource source(
      std::make_unique<FileInMemory>(file, reading.seekable, reading.failAfter), reading.limit);
  AddressBatch batch;
  Scanned result;
  result.outcome = scanSource(source, batch, &result.progress, reading.readSize, "file");
  const std::vector<std::string> taken = batch.take();
  result.found = Addresses(taken.begin(), taken.end());
  // Asked for only after the scan, because damage and limits are met while the bytes are being
  // read.
  result.note = source.note();
  return result;
}

// Scans each member by itself before joining the results, so an address that came from two members
// running together is not among the expected ones and makes a comparison fail.
Addresses unionOf(const std::vector<Member>& members) {
  Addresses all;
  for (const Member& member : members) all.merge(referenceScan(member.bytes));
  return all;
}

// The blank after every address, the last included, ends it, so whatever text follows cannot
// become part of it.
std::string spaced(const std::vector<std::string>& addresses) {
  std::string text;
  for (const std::string& address : addresses) text += address + " ";
  return text;
}

// Addresses in prose and markup, some cut by a query, one with capitals, and
// one right at the end with nothing after it.
std::string page(int from, int to) {
  return "<p>see <a href=\"http://start.example/a?x=1\">x</a> " + spaced(testing::sites(from, to)) +
         "\nFTP://Files.Example/pub. http://end.example/" + std::to_string(to);
}

// Lower-case words and blanks that compress poorly, as a stand-in for data
// that fills several blocks of the file on disk.
std::string noise(std::size_t length) {
  // The text has no colon, slash or dot, so it adds no address of its own, and tests may expect
  // just the addresses of what they put around it. The fixed seed gives the same bytes, and so the
  // same compressed size, on each run.
  std::string text(length, ' ');
  std::uint32_t state = 12345;
  for (char& c : text) {
    // Unsigned arithmetic wraps at 32 bits by definition, so the sequence does not depend on the
    // platform.
    state = state * 1103515245 + 12345;
    // Taken from the upper half because the low bits of such a generator repeat after short
    // cycles, which would compress well. The result is 0 to 26: 0 gives 'a', 25 gives 'z' and 26 a
    // blank.
    const std::uint32_t pick = (state >> 16) % 27;
    c = pick == 26 ? ' ' : static_cast<char>('a' + pick);
  }
  return text;
}

// The expected set comes from the reference scanner run over the text before compression, so a
// byte lost, doubled or moved at a block or read boundary shows up as a missing or altered
// address.
TEST(DecompressingSourceTest, CompressedFileScansLikeItsDecompressedBytes) {
  const std::string text = page(0, 3000);
  ASSERT_GT(text.size(), 60000u);  // more than one block of every decompressor
  for (const char* filter : {"gzip", "bzip2", "xz", "lzma", "lzip", "zstd", "lz4", "compress"}) {
    const std::string file = compressed(text, filter);
    for (const std::size_t readSize : kReadSizes) {
      // Only the read size is given: the file can seek, the limit is the default one and no read
      // fails.
      const Scanned scan = scanInside(file, {readSize});
      EXPECT_EQ(scan.outcome, ScanOutcome::Completed) << filter << " " << readSize;
      EXPECT_EQ(scan.found, referenceScan(text)) << filter << " " << readSize;
      EXPECT_EQ(scan.note, "") << filter;
    }
  }
}

TEST(DecompressingSourceTest, ArchiveMembersAreScannedEachOnItsOwn) {
  // Each member ends inside an address and the next begins with address
  // characters: they must not run together. Member names are not scanned.
  const std::vector<Member> members = {
      {"one.txt", "first http://one.example/end"},
      {"http:name.example.com", "tail http://two.example/" + spaced(testing::sites(0, 500))},
      {"empty.txt", ""},
      {"three.html", "more<a href=\"http://three.example/\">"},
  };
  const Addresses expected = unionOf(members);
  ASSERT_EQ(expected.count("http://one.example/end"), 1u);
  const struct {
    const char* format;
    const char* filter;
  } kArchives[] = {{"zip", "none"},   {"ustar", "none"}, {"ustar", "gzip"}, {"pax", "xz"},
                   {"cpio", "bzip2"}, {"7zip", "none"},  {"zip", "zstd"}};
  for (const auto& kind : kArchives) {
    const std::string file = archived(members, kind.format, {kind.filter});
    for (const std::size_t readSize : kReadSizes) {
      const Scanned scan = scanInside(file, {readSize});
      EXPECT_EQ(scan.outcome, ScanOutcome::Completed) << kind.format << "." << kind.filter;
      EXPECT_EQ(scan.found, expected) << kind.format << "." << kind.filter << " " << readSize;
      EXPECT_EQ(scan.note, "") << kind.format << "." << kind.filter;
    }
  }
}

// A zip keeps its directory at the end of the file. Without seeking, the members have to be found
// from the header in front of each one, and the result must be the same.
TEST(DecompressingSourceTest, ZipIsReadFrontToBackWhenTheFileCannotSeek) {
  const std::vector<Member> members = {{"a.txt", "http://a.example/ " + page(0, 200)},
                                       {"b.txt", "http://b.example/"}};
  for (const std::size_t readSize : kReadSizes) {
    const Scanned scan = scanInside(archived(members, "zip"), {readSize, /*seekable=*/false});
    EXPECT_EQ(scan.found, unionOf(members)) << readSize;
    EXPECT_EQ(scan.note, "");
  }
}

TEST(DecompressingSourceTest, DocumentBuiltOnZipGivesTheLinksInsideIt) {
  const std::vector<Member> docx = {
      {"[Content_Types].xml",
       "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.example.org/package/types\"/>"},
      {"word/document.xml",
       "<w:document><w:p><w:r><w:t>Visit http://docs.example.com/guide today</w:t></w:r>"
       "</w:p></w:document>"},
      {"word/_rels/document.xml.rels",
       "<Relationships><Relationship Id=\"rId5\" Target=\"http://link.example.com/page\" "
       "TargetMode=\"External\"/></Relationships>"},
  };
  const std::string file = archived(docx, "zip", {"none"});
  // Deflated, the text is invisible to a scan of the file as it is.
  ASSERT_EQ(referenceScan(file).count("http://link.example.com/page"), 0u);
  for (const std::size_t readSize : kReadSizes) {
    const Scanned scan = scanInside(file, {readSize});
    // The comparison is exact: the namespace address in the first member counts like any other
    // text, the visible text gives the second, and the relationship's attribute the third, ended
    // by its quote.
    EXPECT_EQ(scan.found,
              (Addresses{"http://schemas.example.org/package/types",
                         "http://docs.example.com/guide", "http://link.example.com/page"}))
        << readSize;
  }
}

// Inner.tar.gz counts as one step although it is both compressed and an archive: its inner.txt is
// read. Deepest.gz inside it would be a further step and is left closed.
TEST(DecompressingSourceTest, ArchiveInsideAMemberIsOpenedOnceAndNoDeeper) {
  const std::string deepest = compressed("http://deepest.example/ hidden", "gzip");
  const std::string innerTar = archived(
      {{"inner.txt", "http://inner.example/ x"}, {"deepest.gz", deepest}}, "ustar", {"gzip"});
  const std::string innerZip = archived({{"z.txt", "http://zipped.example/"}}, "zip");
  const std::vector<Member> outer = {{"plain.txt", "http://plain.example/"},
                                     {"inner.tar.gz", innerTar},
                                     {"lone.xz", compressed("http://lone.example/", "xz")},
                                     {"inner.zip", innerZip}};
  Addresses expected = {"http://plain.example/", "http://inner.example/", "http://lone.example/",
                        "http://zipped.example/"};
  // The third level is scanned as its bytes: still compressed, so nothing of it.
  expected.merge(referenceScan(deepest));
  for (const char* format : {"zip", "ustar"}) {
    for (const std::size_t readSize : kReadSizes) {
      const Scanned scan = scanInside(archived(outer, format), {readSize});
      EXPECT_EQ(scan.found, expected) << format << " " << readSize;
      // Follows from the exact comparison only as long as the compressed bytes of the deepest file
      // do not show this address, so it is checked by itself.
      EXPECT_EQ(scan.found.count("http://deepest.example/"), 0u);
      EXPECT_EQ(scan.note, "");
    }
  }
}

TEST(DecompressingSourceTest, FileThatIsNeitherIsScannedAsItIs) {
  // 7919 is odd, so multiplying by it modulo 256 runs through all 256 byte values before
  // repeating: 0, 239, 222 and so on. 70000 bytes hold 273 full rounds, which places the address
  // far from the start of the file.
  std::string binary;
  for (int i = 0; i < 70000; ++i) binary.push_back(static_cast<char>((i * 7919) % 256));
  const std::string cases[] = {
      "",
      "x",
      page(0, 100),
      binary + " http://in.binary.example/ " + binary,
      // Starts like bzip2 and like gzip, but is not.
      "BZh9 http://not.bzip2.example/",
      std::string("\x1f\x8bnot gzip http://not.gzip.example/", 34),
      // 512 zero bytes make an empty tar archive; disk images start so.
      std::string(32768, '\0') + "http://in.image.example/ " + binary,
  };
  for (const std::string& file : cases) {
    for (const std::size_t readSize : kReadSizes) {
      const Scanned scan = scanInside(file, {readSize});
      EXPECT_EQ(scan.outcome, ScanOutcome::Completed);
      // The failure message shows at most the first 20 bytes of the file, since some cases are
      // over 100000 bytes long. The empty case is fine too, as substr accepts a start equal to the
      // size.
      EXPECT_EQ(scan.found, referenceScan(file)) << file.substr(0, 20) << " " << readSize;
    }
  }
}

TEST(DecompressingSourceTest, TruncatedDataKeepsWhatCameBeforeIt) {
  const std::string whole = compressed(page(0, 40000), "gzip");
  const std::string truncated = whole.substr(0, whole.size() / 2);
  for (const std::size_t readSize : kReadSizes) {
    const Scanned scan = scanInside(truncated, {readSize});
    // Data that ends too early is not a failure to read the file: the scan completes and the note
    // tells of the damage.
    EXPECT_EQ(scan.outcome, ScanOutcome::Completed);
    EXPECT_TRUE(scan.found.count("http://start.example/a"));
    EXPECT_TRUE(scan.found.count("http://site0000.com"));
    // This address stands near the end of the page, in the half that was cut away, while the two
    // above stand at its beginning and were decompressed before the cut.
    EXPECT_FALSE(scan.found.count("http://site39999.com"));
    EXPECT_EQ(scan.note, std::string("truncated gzip input") + kRestScannedRaw) << readSize;
  }
}

TEST(DecompressingSourceTest, DamagedDataLeavesNoPlainAddressAfterItUnscanned) {
  // The noise makes the compressed file large: 3 MiB of it leaves more than 1 MiB on disk, enough
  // to put the plain address far from the damaged start.
  const std::string whole = compressed(noise(3 << 20) + page(0, 100), "gzip");
  ASSERT_GT(whole.size(), 1u << 20);  // several disk blocks
  const std::string plain = " http://plain.after.example/ ";
  // The first compressed block claims the block type that does not exist, so
  // the damage shows at once; the plain address lies blocks further on.
  ASSERT_EQ(whole[3], 0);  // no optional fields: the compressed data starts at 10
  std::string badStart = whole;
  // In the first byte of deflate data, bit 0 marks the last block and bits 1 and 2 hold the block
  // type. Setting both with 0x06 gives type 3, which the format reserves.
  badStart[10] = static_cast<char>(badStart[10] | 0x06);
  badStart.insert(1 << 20, plain);
  const std::string cases[] = {
      badStart,
      // Cut short, with plain text where the rest should be.
      whole.substr(0, whole.size() / 2) + plain,
  };
  for (const std::string& file : cases) {
    // The first number needs its explicit type: a braced list in a range loop must hold a single
    // type, and a bare 4096 would be an int.
    for (const std::size_t readSize : {std::size_t{4096}, kDefaultReadSize}) {
      const Scanned scan = scanInside(file, {readSize});
      EXPECT_EQ(scan.outcome, ScanOutcome::Completed);
      EXPECT_TRUE(scan.found.count("http://plain.after.example/")) << readSize;
      // Only the ending is compared, because the words before it depend on where the decompressor
      // trips, and that differs between the two files.
      EXPECT_TRUE(scan.note.ends_with(kRestScannedRaw)) << scan.note;
    }
  }
}

TEST(DecompressingSourceTest, BytesTheDecompressorNeverAskedForAreScannedAsTheyAre) {
  // A log with more written after its compressed part: the decompressor stops
  // at the end of its stream, a block of the file beyond which is plain text.
  const std::string file = compressed(noise(1 << 20) + " http://inside.example/ ", "gzip") +
                           std::string(300 << 10, ' ') + "http://appended.example/ " +
                           noise(1 << 20);
  // Blanks fill 307200 bytes between the end of the stream and the appended address, so the
  // address is not in data the decompressor had already taken in. It has to be found whether or
  // not the file can seek.
  for (const bool seekable : {true, false}) {
    for (const std::size_t readSize : {std::size_t{7}, kDefaultReadSize}) {
      const Scanned scan = scanInside(file, {readSize, seekable});
      EXPECT_TRUE(scan.found.count("http://inside.example/"));
      EXPECT_TRUE(scan.found.count("http://appended.example/")) << seekable << " " << readSize;
      // Further data after a complete stream is not damage, so it leaves no note.
      EXPECT_EQ(scan.note, "");
    }
  }
}

// The three members test one thing each: a stream that breaks off halfway, one that fails at its
// start, and an intact one that can be reached only if the scan goes on after both.
TEST(DecompressingSourceTest, DamagedMemberScansItsRestRawAndTheArchiveGoesOn) {
  const std::string broken = compressed(page(0, 40000), "gzip");
  const std::vector<Member> members = {
      {"broken.gz", broken.substr(0, broken.size() / 2)},
      // Looks like bzip2 to the decompressor, but its text is plain.
      {"fake.bz2", "BZh91AY&SY and then http://fake.example/ plain text"},
      {"after.txt", "http://after.example/"},
  };
  for (const std::size_t readSize : kReadSizes) {
    const Scanned scan = scanInside(archived(members, "zip"), {readSize});
    EXPECT_TRUE(scan.found.count("http://site0000.com")) << readSize;
    EXPECT_TRUE(scan.found.count("http://fake.example/")) << readSize;
    EXPECT_TRUE(scan.found.count("http://after.example/")) << readSize;
    // The text must match exactly: it begins with the quoted name of the member that broke off and
    // says nothing of fake.bz2.
    EXPECT_EQ(scan.note, std::string("'broken.gz': truncated gzip input") + kRestScannedRaw);
  }
}

TEST(DecompressingSourceTest, EncryptedMemberIsSkippedWithANote) {
  const std::vector<Member> members = {{"secret.txt", "http://secret.example/"}};
  // The second value locks the member. The locked zip then becomes a member itself, placed between
  // two open ones, so last.txt shows that the scan goes on past it.
  const std::string locked = archived(members, "zip", {"none", "pass"});
  const std::string file = archived({{"open.txt", "http://open.example/"},
                                     {"locked.zip", locked},
                                     {"last.txt", "http://last.example/"}},
                                    "zip");
  const Scanned scan = scanInside(file, {});
  EXPECT_TRUE(scan.found.count("http://open.example/"));
  EXPECT_TRUE(scan.found.count("http://last.example/"));
  EXPECT_FALSE(scan.found.count("http://secret.example/"));
  // The name is the path through both levels, joined by a slash. The reason between name and
  // ending is not compared, so its wording may change.
  EXPECT_TRUE(scan.note.starts_with("'locked.zip/secret.txt': ")) << scan.note;
  EXPECT_TRUE(scan.note.ends_with(kMemberSkipped)) << scan.note;
}

TEST(DecompressingSourceTest, ExpansionBeyondAHundredTimesTheFileStopsThere) {
  const std::string bomb = compressed(
      "http://first.example/ " + std::string(20 << 20, '\0') + " http://beyond.example/", "gzip");
  // Guards the sum the test rests on: below 100000 bytes, a hundredfold is below 10000000, while
  // the zeros alone are 20971520. A larger file could expand in full without reaching the limit.
  ASSERT_LT(bomb.size(), 100000u);
  for (const std::size_t readSize : {std::size_t{4096}, kDefaultReadSize}) {
    const Scanned scan = scanInside(bomb, {readSize});
    EXPECT_EQ(scan.outcome, ScanOutcome::Completed);
    EXPECT_TRUE(scan.found.count("http://first.example/"));
    // It stands behind all the zeros, past the point where expansion stops, and in the raw bytes
    // it is still compressed.
    EXPECT_FALSE(scan.found.count("http://beyond.example/"));
    EXPECT_EQ(scan.note,
              std::string("decompresses to more than 100 times its size") + kRestScannedRaw);
  }
}

TEST(DecompressingSourceTest, CeilingStopsExpansionWhereTheFileSizeWouldNot) {
  const std::string text = page(0, 1000);
  const std::string file = compressed(text, "gzip");
  // One separator before the stream and one after it are served too.
  const std::uint64_t needed = text.size() + 2;
  for (const std::size_t readSize : kReadSizes) {
    // A factor of 1000 is set so that the ceiling in bytes is what decides. Reaching the ceiling
    // exactly is allowed: for a text of 60000 bytes, 60002 would be enough.
    const Scanned enough = scanInside(file, {readSize, true, {1000, needed}});
    EXPECT_EQ(enough.found, referenceScan(text)) << readSize;
    EXPECT_EQ(enough.note, "");
    // One byte less, 60001 in the same example, and the note appears, naming the ceiling in bytes
    // instead of the factor.
    const Scanned tooLittle = scanInside(file, {readSize, true, {1000, needed - 1}});
    EXPECT_EQ(tooLittle.note, "decompresses to more than " + std::to_string(needed - 1) + " bytes" +
                                  kRestScannedRaw);
  }
}

TEST(DecompressingSourceTest, ProgressFollowsTheBytesReadFromDisk) {
  const std::string file = compressed(noise(1 << 20) + page(0, 100), "gzip");
  ASSERT_GT(file.size(), 512u << 10);
  for (const std::size_t readSize : kReadSizes) {
    const Scanned scan = scanInside(file, {readSize});
    // The size on disk and not the expanded one: both ends of the gauge count compressed bytes.
    EXPECT_EQ(scan.progress.started, file.size());
    // Has to stop the test when it fails, since back() on an empty vector is undefined.
    ASSERT_FALSE(scan.progress.positions.empty());
    // Equal neighbours count as sorted, and they are to be expected: with 1-byte reads many scan
    // steps are served from one block of the file. That is why the last check counts distinct
    // positions.
    EXPECT_TRUE(std::is_sorted(scan.progress.positions.begin(), scan.progress.positions.end()));
    EXPECT_EQ(scan.progress.positions.back(), file.size()) << readSize;
    // The file is several disk blocks long: the gauge moves between them.
    EXPECT_GT(
        std::set<std::uint64_t>(scan.progress.positions.begin(), scan.progress.positions.end())
            .size(),
        3u);
  }
}

TEST(DecompressingSourceTest, BigFileIsDecompressedAheadOfTheScanOnAHelperThread) {
  // Files of 4 MiB and more are read ahead: the gauge is asked for from the
  // scan's thread while the helper decompresses.
  const std::string whole = compressed(noise(7 << 20) + page(0, 100), "gzip");
  // Guards that the file really passes the size for reading ahead. A pick out of 27 characters
  // carries about 4.75 bits, so 7 MiB of noise cannot be packed much below 4.2 MiB. Less noise
  // could drop the file under the mark.
  ASSERT_GT(whole.size(), 4u << 20);
  for (const std::size_t readSize : {std::size_t{4096}, kDefaultReadSize}) {
    const Scanned scan = scanInside(whole, {readSize});
    // The noise holds no address, so the page alone gives the whole expected set.
    EXPECT_EQ(scan.found, referenceScan(page(0, 100)));
    EXPECT_TRUE(std::is_sorted(scan.progress.positions.begin(), scan.progress.positions.end()));
    EXPECT_EQ(scan.progress.positions.back(), whole.size());
    EXPECT_EQ(scan.note, "");
  }
  // Without its last 1000 bytes the stream has no end. The error arises while decompressing and
  // still has to reach the note, with the scan completing as it does for a small file.
  const Scanned cut = scanInside(whole.substr(0, whole.size() - 1000), {});
  EXPECT_EQ(cut.outcome, ScanOutcome::Completed);
  EXPECT_EQ(cut.note, std::string("truncated gzip input") + kRestScannedRaw);
}

TEST(DecompressingSourceTest, DiskFailureIsAccessDeniedAndKeepsWhatWasFound) {
  const std::string text = page(0, 40000);
  const std::string file = compressed(text, "gzip");
  // All four values are given because the failure comes last: {} keeps the default limit, and
  // reading breaks at half the compressed file.
  const Scanned scan = scanInside(file, {kDefaultReadSize, true, {}, file.size() / 2});
  EXPECT_EQ(scan.outcome, ScanOutcome::AccessDenied);
  EXPECT_TRUE(scan.found.count("http://site0000.com"));
  EXPECT_FALSE(scan.found.count("http://end.example/40000"));
  // A failed read is told by the outcome alone. It must not be taken for truncated data, although
  // in both cases the stream stops halfway.
  EXPECT_EQ(scan.note, "");
}

TEST(DecompressingSourceTest, ScanOptionReadsFilesOnDiskInsideAndPassesTheNoteOn) {
  testing::TempFolder folder;
  const std::string packed = folder.file("pages.tar.xz");
  testing::writeBytes(packed, archived({{"a.html", "http://a.example/"}}, "ustar", {"xz"}));
  const std::string seven = folder.file("notes.7z");
  testing::writeBytes(seven, archived({{"n.txt", "http://seven.example/"}}, "7zip"));
  const std::string whole = compressed(page(0, 20000), "gzip");
  const std::string cut = folder.file("cut.gz");
  testing::writeBytes(cut, whole.substr(0, whole.size() / 2));
  // The same three files are scanned with the option off and on. Off, their addresses stay hidden
  // in the compressed bytes, so finding them in the second pass is due to the option.
  for (const bool decompress : {false, true}) {
    ScanOptions options;
    options.decompress = decompress;
    // New for each pass, like the watch, so that nothing found or noted in one pass is counted in
    // the other.
    AddressBatch addList;
    AddressBatch removeList;
    Watch watch;
    for (const std::string& path : {packed, seven, cut}) {
      EXPECT_EQ(scanEntry(makeAddEntry(path), addList, removeList, &watch, options),
                kScanCompleted);
    }
    const std::vector<std::string> taken = addList.take();
    const Addresses found(taken.begin(), taken.end());
    EXPECT_EQ(found.count("http://a.example/"), decompress ? 1u : 0u);
    EXPECT_EQ(found.count("http://seven.example/"), decompress ? 1u : 0u);
    EXPECT_EQ(found.count("http://site0000.com"), decompress ? 1u : 0u);
    // One watch follows all three files, so an exact match also shows that the two intact ones
    // gave no note. The note is reported under the file's full path on disk.
    EXPECT_EQ(watch.notes, decompress ? std::vector<std::string>{cut + ": truncated gzip input" +
                                                                 kRestScannedRaw}
                                      : std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace tamberlin
