/*
 * Checks that FileScans, which is given a number of workers, hands the run the same outcome,
 * progress events and addresses for a path as reading the paths one by one would. scanInTurn
 * builds the expected Seen records with scanSource, scanAhead builds the actual ones with
 * scanNext, and both take their files from one map of fakes through openerFor. Later tests pin
 * down what that comparison cannot show: which thread reads a stream and when, at which call an
 * opener's exception comes out, and that dropping the object with files unread does not hang.
 */
#include "core/file_scans.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/address_batch.h"
#include "tests/core/memory_source.h"
#include "tests/core/random_text.h"

namespace tamberlin {
namespace {

using testing::MemorySource;

struct FakeFile {
  std::string text;
  MemorySource::Access access = MemorySource::Access::Positional;
  std::optional<std::size_t> failAfter;
  bool opens = true;
};

// Everything the run sees of one file: progress, addresses in order, outcome.
struct Seen {
  std::vector<std::string> events;
  std::vector<std::string> addresses;
  ScanOutcome outcome = ScanOutcome::Completed;

  bool operator==(const Seen&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and prints both records with it when a
// comparison fails.
void PrintTo(const Seen& seen, std::ostream* out) {
  *out << (seen.outcome == ScanOutcome::Completed ? "completed" : "denied") << "; progress:";
  for (const std::string& event : seen.events) *out << " " << event;
  *out << "; addresses:";
  for (const std::string& address : seen.addresses) *out << " " << address;
}

class RecordingProgress : public ScanProgress {
 public:
  explicit RecordingProgress(Seen& seen) : seen_(seen) {}
  void fileStarted(const std::string& path, std::uint64_t size) override {
    seen_.events.push_back("start " + path + " " + std::to_string(size));
  }
  void bytesScanned(std::uint64_t done) override { seen_.events.push_back(std::to_string(done)); }

 private:
  Seen& seen_;
};

// "http://<name>.example/", built up piece by piece (GCC 12 warns wrongly
// about a chain of + here).
std::string siteOf(const std::string& name) {
  std::string site = "http://";
  site += name;
  site += ".example/";
  return site;
}

// The opener keeps a reference to the map, so the map must outlive it and whatever holds a copy of
// it. It only reads the map, so calls from several threads at once need no lock. A path that is
// not in the map throws from at(), while a fake with opens false gives nullptr.
FileOpener openerFor(const std::map<std::string, FakeFile>& files) {
  return [&files](const std::string& path) -> std::unique_ptr<ByteSource> {
    const FakeFile& fake = files.at(path);
    if (!fake.opens) return nullptr;
    return std::make_unique<MemorySource>(fake.text, fake.failAfter, fake.access);
  };
}

// Each file opened and scanned in turn, as a run without workers would.
std::vector<Seen> scanInTurn(const std::vector<std::string>& paths,
                             const std::map<std::string, FakeFile>& files, std::size_t readSize) {
  std::vector<Seen> result;
  for (const std::string& path : paths) {
    Seen& seen = result.emplace_back();
    std::unique_ptr<ByteSource> source = openerFor(files)(path);
    if (source == nullptr) {
      seen.outcome = ScanOutcome::AccessDenied;
      // The record stays without events or addresses, so FileScans must report no start for a file
      // that could not be opened.
      continue;
    }
    AddressBatch batch;
    RecordingProgress progress(seen);
    seen.outcome = scanSource(*source, batch, &progress, readSize, path);
    for (std::string_view address : batch.views()) seen.addresses.emplace_back(address);
  }
  return result;
}

std::vector<Seen> scanAhead(const std::vector<std::string>& paths,
                            const std::map<std::string, FakeFile>& files, std::size_t readSize,
                            std::size_t workers) {
  ScanOptions options;
  options.readSize = readSize;
  options.opener = openerFor(files);
  options.workers = workers;
  FileScans scans(paths, options);
  std::vector<Seen> result;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    // Adding the next record may move the earlier ones, so this reference, and the progress object
    // holding it, last for one turn only.
    Seen& seen = result.emplace_back();
    AddressBatch batch;
    RecordingProgress progress(seen);
    seen.outcome = scans.scanNext(batch, &progress);
    for (std::string_view address : batch.views()) seen.addresses.emplace_back(address);
  }
  return result;
}

// Small and big files, read at offsets or only in order, some failing at a
// read's start, some that cannot be opened.
std::map<std::string, FakeFile> randomFiles(std::mt19937& random, std::size_t count,
                                            std::size_t readSize) {
  std::map<std::string, FakeFile> files;
  for (std::size_t i = 0; i < count; ++i) {
    FakeFile fake;
    // About a third of the files get 2000 pieces and the others 0 to 39, so empty files turn up as
    // well.
    const std::size_t pieces = random() % 3 == 0 ? 2000 : random() % 40;
    fake.text = testing::randomText(random, pieces);
    if (random() % 3 == 0) fake.access = MemorySource::Access::InOrder;
    if (random() % 6 == 0 && !fake.text.empty()) {
      // The limit is a multiple of readSize, which puts it on the border between two reads. With
      // 10 bytes and a readSize of 4 there are 10 / 4 + 1 = 3 choices: 0, 4 or 8.
      fake.failAfter = (random() % (fake.text.size() / readSize + 1)) * readSize;
    }
    fake.opens = random() % 10 != 0;
    files["file" + std::to_string(i)] = fake;
  }
  return files;
}

TEST(FileScansTest, GivesWhatScanningEachFileInTurnGives) {
  // The seed is fixed so that a failing mix of files can be met again.
  std::mt19937 random(20250201);
  for (const std::size_t readSize : {1, 2, 3, 7, 64, 4096}) {
    for (const std::size_t workers : {1, 2, 3}) {
      const std::map<std::string, FakeFile> files = randomFiles(random, 24, readSize);
      std::vector<std::string> paths;
      for (const auto& [path, fake] : files) paths.push_back(path);
      // The same file twice, and in another place.
      paths.push_back(paths.front());
      std::shuffle(paths.begin(), paths.end(), random);
      const std::vector<Seen> expected = scanInTurn(paths, files, readSize);
      const std::vector<Seen> seen = scanAhead(paths, files, readSize, workers);
      for (std::size_t i = 0; i < paths.size(); ++i) {
        ASSERT_EQ(seen[i], expected[i])
            << paths[i] << ", read size " << readSize << ", " << workers << " workers";
      }
    }
  }
}

// One big file in parts of 1, 2, 3 and 7 bytes, by several workers.
TEST(FileScansTest, ABigFileInSmallPartsGivesWhatReadingItInOrderGives) {
  std::mt19937 random(20250202);
  for (const std::size_t readSize : {1, 2, 3, 7}) {
    const std::map<std::string, FakeFile> files = {
        {"big", FakeFile{.text = testing::randomText(random, 3000), .failAfter = {}}}};
    for (const std::size_t workers : {1, 2, 3}) {
      // Comparing whole Seen records checks the order and values of the progress reports too, so
      // parts finished out of order must still be reported in order.
      EXPECT_EQ(scanAhead({"big"}, files, readSize, workers), scanInTurn({"big"}, files, readSize))
          << readSize << ", " << workers << " workers";
    }
  }
}

// A stream may be the same pipe as an entry after it: it is read by the run
// itself, in turn, and nothing after it is opened before it has been read.
TEST(FileScansTest, AStreamIsReadInTurnBeforeAnyLaterFileIsOpened) {
  std::mutex mutex;
  std::vector<std::string> log;
  // The opener may be called on a different thread from the one that reads the stream, so the log
  // is appended to under a lock.
  const auto note = [&](const std::string& event) {
    const std::lock_guard lock(mutex);
    log.push_back(event);
  };
  class Stream : public MemorySource {
   public:
    // The run's thread id is handed in, not taken here, because the constructor runs on whichever
    // thread calls the opener. The text is 27 bytes plus 100 spaces, so at 16 bytes a read the
    // stream goes on well after its address has been found.
    Stream(std::function<void(const std::string&)> note, std::thread::id run)
        : MemorySource("see http://stream.example/ " + std::string(100, ' ')),
          note_(std::move(note)),
          run_(run) {}
    // Zero bytes announced with 127 to come is how a stream looks; a FIFO opened by
    // openFileForScan reports 0 as well.
    std::uint64_t size() override { return 0; }
    std::size_t read(char* buffer, std::size_t capacity) override {
      note_(std::this_thread::get_id() == run_ ? "read on the run's thread" : "read elsewhere");
      return MemorySource::read(buffer, capacity);
    }

   private:
    std::function<void(const std::string&)> note_;
    std::thread::id run_;
  };
  const std::thread::id run = std::this_thread::get_id();
  ScanOptions options;
  options.readSize = 16;
  options.workers = 2;
  options.opener = [&](const std::string& path) -> std::unique_ptr<ByteSource> {
    note("open " + path);
    if (path == "pipe") return std::make_unique<Stream>(note, run);
    return std::make_unique<MemorySource>(siteOf(path));
  };
  FileScans scans({"a", "pipe", "b", "c"}, options);
  for (int i = 0; i < 4; ++i) {
    AddressBatch batch;
    EXPECT_EQ(scans.scanNext(batch, nullptr), ScanOutcome::Completed);
    EXPECT_EQ(batch.count(), 1u) << i;
  }
  const auto openB = std::find(log.begin(), log.end(), "open b");
  const auto lastRead = std::find(log.rbegin(), log.rend(), "read on the run's thread");
  ASSERT_NE(openB, log.end());
  ASSERT_NE(lastRead, log.rend());
  // base() of a reverse iterator points one past the element found. If the last read is entry 3 of
  // the log, the left side is 4, so "open b" passes at entry 4 or later and fails at entry 2.
  EXPECT_LE(lastRead.base() - log.begin(), openB - log.begin()) << "b opened before pipe was read";
  EXPECT_EQ(std::count(log.begin(), log.end(), "read elsewhere"), 0);
}

TEST(FileScansTest, AnOpenerFailureOtherThanAnUnreadableFileReachesTheRunAtItsFile) {
  ScanOptions options;
  options.opener = [](const std::string& path) -> std::unique_ptr<ByteSource> {
    if (path == "broken") throw std::runtime_error("out of something");
    return std::make_unique<MemorySource>(siteOf(path));
  };
  FileScans scans({"a", "broken", "c"}, options);
  AddressBatch batch;
  EXPECT_EQ(scans.scanNext(batch, nullptr), ScanOutcome::Completed);
  // The exception must come out at the second call, neither earlier, even if the file was opened
  // ahead, nor turned into AccessDenied as a null source would be. The call after it must go on
  // with "c".
  EXPECT_THROW(scans.scanNext(batch, nullptr), std::runtime_error);
  EXPECT_EQ(scans.scanNext(batch, nullptr), ScanOutcome::Completed);
  // The same batch went through all three calls, so the count of 2 shows that addresses add up and
  // that the failed file added none.
  EXPECT_EQ(batch.count(), 2u);
}

// A run that ends early leaves files unread and part read: nothing hangs.
TEST(FileScansTest, ARunEndingEarlyStopsTheWorkers) {
  // Declared before the scans, so destroyed after them: the opener still refers to this map while
  // FileScans is being torn down.
  std::map<std::string, FakeFile> files;
  std::mt19937 random(20250203);
  std::vector<std::string> paths;
  for (int i = 0; i < 50; ++i) {
    paths.push_back(std::to_string(i));
    files[paths.back()].text = testing::randomText(random, 500);
  }
  ScanOptions options;
  options.readSize = 16;
  options.opener = openerFor(files);
  FileScans scans(paths, options);
  AddressBatch batch;
  // One of 50 files is taken, then scans goes out of scope. The check is that its destructor
  // returns; there is nothing to compare.
  scans.scanNext(batch, nullptr);
}

}  // namespace
}  // namespace tamberlin
