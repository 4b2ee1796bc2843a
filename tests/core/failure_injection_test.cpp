// Failures injected into whole scan runs: files that vanish, fail, grow or shrink
// while read, overflow files whose writing fails, files past 4 GiB, preference
// values no one should have stored. Each run must end with its message (or its
// " - Access Denied"), keep every address it had, and leave busy cleared so the
// next run works.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/collation.h"
#include "core/failure.h"
#include "core/preferences.h"
#include "core/scan_entry.h"
#include "core/scan_run.h"
#include "core/startup.h"
#include "tests/core/fake_settings_store.h"
#include "tests/core/file_size_limit.h"
#include "tests/core/site_addresses.h"
#include "tests/core/temp_folder.h"

namespace tamberlin {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;
using Lines = std::vector<std::string>;

// Just what these checks look at: the lists, busy, the gauge and the wait state.
class RecordingHost : public ScanHost {
 public:
  RecordingHost() : collation_(""), addresses_(collation_) {}

  void beginWait() override { ++waitDepth; }
  void endWait() override { --waitDepth; }
  void setBusy(bool busy) override { busy_ = busy; }
  void openProgressWindow() override { progressShown = true; }
  void closeProgressWindow() override { progressShown = false; }
  void showProgress(bool gaugeVisible, std::uint64_t maximum, std::uint64_t position,
                    std::string_view) override {
    if (!gaugeVisible) return;
    maxima.push_back(maximum);
    positions.push_back(position);
  }
  void setGaugePosition(std::uint64_t position) override { positions.push_back(position); }
  std::vector<std::string> fileScanList() override { return files; }
  void deleteFileScanEntry(std::size_t index) override {
    files.erase(files.begin() + static_cast<std::ptrdiff_t>(index));
  }
  void setFileScanEntry(std::size_t index, const std::string& text) override {
    files.at(index) = text;
  }
  const SortedStringList& addressList() override { return addresses_; }
  void replaceAddressList(SortedStringList list) override { addresses_ = std::move(list); }
  std::optional<std::string> askOverflowFile() override { return overflowAnswer; }

  void setAddresses(const Lines& addresses) {
    addresses_.clear();
    for (const std::string& address : addresses) addresses_.add(address);
  }
  Lines addresses() const { return addresses_.entries(); }
  bool busy() const { return busy_; }

  Lines files;
  std::optional<std::string> overflowAnswer;
  std::vector<std::uint64_t> maxima;
  std::vector<std::uint64_t> positions;
  int waitDepth = 0;
  bool progressShown = false;

 private:
  Collation collation_;
  SortedStringList addresses_;
  bool busy_ = false;
};

// Reads a real file and runs `afterRead` once the first `trigger` bytes are out.
class HookedSource : public ByteSource {
 public:
  HookedSource(std::unique_ptr<ByteSource> inner, std::uint64_t trigger,
               std::function<void()> afterRead)
      : inner_(std::move(inner)), trigger_(trigger), afterRead_(std::move(afterRead)) {}
  std::uint64_t size() override { return inner_->size(); }
  std::size_t read(char* buffer, std::size_t capacity) override {
    if (done_ >= trigger_ && afterRead_) std::exchange(afterRead_, nullptr)();
    const std::size_t got = inner_->read(buffer, capacity);
    done_ += got;
    return got;
  }

 private:
  std::unique_ptr<ByteSource> inner_;
  std::uint64_t trigger_;
  std::function<void()> afterRead_;
  std::uint64_t done_ = 0;
};

class FailureInjectionTest : public ::testing::Test {
 protected:
  std::string run(const ScanRunSettings& settings, ScanOptions options = {}) {
    try {
      ScanRun(host_, settings, std::move(options)).run();
    } catch (const Failure& failure) {
      return failure.what();
    }
    return "";
  }
  // The state every run, failed or not, must leave behind.
  void expectReleased() {
    EXPECT_FALSE(host_.busy());
    EXPECT_EQ(host_.waitDepth, 0);
    EXPECT_FALSE(host_.progressShown);
  }
  ScanRunSettings settings(const std::string& listmax = "30000", bool autosave = false) const {
    return ScanRunSettings{listmax, autosave, folder_.path()};
  }
  std::string addFile(const std::string& name, const std::string& bytes) {
    const std::string path = folder_.file(name);
    writeBytes(path, bytes);
    host_.files.push_back(makeAddEntry(path));
    return path;
  }

  RecordingHost host_;
  TempFolder folder_;
};

using testing::sites;

std::string spaced(const Lines& addresses) {
  std::string text;
  for (const std::string& address : addresses) text += address + " ";
  return text;
}

TEST_F(FailureInjectionTest, FilesThatVanishOrFailGiveAccessDeniedAndTheRunGoesOn) {
  const std::string gone = addFile("gone.txt", "http://gone.example.com ");
  const std::string unsized = addFile("unsized.txt", "http://unsized.example.com ");
  const std::string torn = addFile("torn.txt", spaced(sites(0, 300)));
  addFile("fine.txt", "http://fine.example.com ");
  ScanOptions options;
  options.readSize = 1024;
  options.opener = [&](const std::string& path) -> std::unique_ptr<ByteSource> {
    if (path == gone) std::filesystem::remove(path);  // deleted after it was queued
    if (path == unsized) {
      struct Unsized : ByteSource {
        std::uint64_t size() override { throw Failure("fstat failed"); }
        std::size_t read(char*, std::size_t) override { return 0; }
      };
      return std::make_unique<Unsized>();
    }
    auto source = openFileForScan(path);
    if (path != torn || source == nullptr) return source;
    // The medium fails after the first two reads.
    return std::make_unique<HookedSource>(std::move(source), 2048,
                                          [] { throw Failure("I/O error"); });
  };
  EXPECT_EQ(run(settings(), options), "");
  const std::string denied(kAccessDenied);
  EXPECT_EQ(host_.files,
            (Lines{makeAddEntry(gone) + denied, makeAddEntry(unsized) + denied,
                   makeAddEntry(torn) + denied,
                   makeAddEntry(folder_.file("fine.txt")) + std::string(kScanCompleted)}));
  // 2048 bytes hold 102 whole addresses of 20 bytes; the one cut by the failure is dropped.
  Lines expected = sites(0, 102);
  expected.insert(expected.begin(), "http://fine.example.com");
  EXPECT_EQ(host_.addresses(), expected);
  expectReleased();
}

TEST_F(FailureInjectionTest, FileThatGrowsOrShrinksWhileReadYieldsWhatWasRead) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> change;
    Lines found;
  };
  const Lines first = sites(0, 50);  // 1000 bytes
  const Case cases[] = {
      {"truncated to half",
       [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 500), 0); }, sites(0, 25)},
      {"emptied: the first read still held five addresses",
       [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 0), 0); }, sites(0, 5)},
      {"grown",
       [](const std::string& path) {
         const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
         const std::string more = spaced(sites(50, 60));
         ASSERT_EQ(::write(fd, more.data(), more.size()), static_cast<ssize_t>(more.size()));
         ::close(fd);
       },
       sites(0, 60)},
  };
  for (const Case& c : cases) {
    host_.setAddresses({});
    host_.files.clear();
    host_.positions.clear();
    const std::string path = addFile("changing.txt", spaced(first));
    ScanOptions options;
    options.readSize = 100;
    // The change comes after the first read: the size the gauge was given is stale.
    options.opener = [&](const std::string& p) -> std::unique_ptr<ByteSource> {
      return std::make_unique<HookedSource>(openFileForScan(p), 100, [&] { c.change(path); });
    };
    EXPECT_EQ(run(settings(), options), "") << c.name;
    EXPECT_EQ(host_.addresses(), c.found) << c.name;
    EXPECT_EQ(host_.files, Lines{makeAddEntry(path) + std::string(kScanCompleted)}) << c.name;
    EXPECT_TRUE(std::is_sorted(host_.positions.begin(), host_.positions.end())) << c.name;
    expectReleased();
  }
}

// The overflow file fails part-way: the run ends with the platform's text, the
// addresses that were to be saved are all still in the list, no torn file is
// left, an earlier file of the chosen name is kept, and the next run works.
TEST_F(FailureInjectionTest, OverflowWriteFailingPartWayLosesNothing) {
  for (const bool autosave : {true, false}) {
    host_.setAddresses(sites(0, 100));
    host_.files.clear();
    const std::string chosen = folder_.file("chosen.txt");
    writeBytes(chosen, "earlier\r\n");
    host_.overflowAnswer = chosen;
    addFile("more.txt", spaced(sites(100, 150)));
    {
      const testing::FileSizeLimit limit(256);
      EXPECT_EQ(run(settings("40", autosave)), "Stream write error") << autosave;
    }
    EXPECT_EQ(host_.addresses(), sites(0, 150)) << autosave;
    EXPECT_EQ(readBytes(chosen), "earlier\r\n");
    EXPECT_EQ(folder_.names(), (Lines{"chosen.txt", "more.txt"})) << autosave;
    expectReleased();

    addFile("last.txt", "http://last.example.com ");
    EXPECT_EQ(run(settings("200", autosave)), "") << autosave;
    EXPECT_EQ(host_.addresses().size(), 151u);
    std::filesystem::remove(folder_.file("more.txt"));
    std::filesystem::remove(folder_.file("last.txt"));
  }
}

TEST_F(FailureInjectionTest, OverflowFolderThatCannotBeCreatedInLosesNothing) {
  host_.setAddresses(sites(0, 10));
  addFile("more.txt", spaced(sites(10, 20)));
  // Nobody, root included, may create files in /proc.
  ScanRunSettings unwritable{"5", true, "/proc"};
  EXPECT_EQ(run(unwritable), "Cannot create file /proc/File1.txt");
  EXPECT_EQ(host_.addresses(), sites(0, 20));
  expectReleased();
}

TEST_F(FailureInjectionTest, ChosenOverflowFileOnAFullDeviceLosesNothing) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  host_.setAddresses(sites(0, 10));
  addFile("more.txt", spaced(sites(10, 20)));
  host_.overflowAnswer = "/dev/full";
  EXPECT_EQ(run(settings("5", false)), "Stream write error");
  EXPECT_EQ(host_.addresses(), sites(0, 20));
  expectReleased();
}

// A sparse file of 4 GiB and a bit: the address at its very end is found, the
// gauge is given the whole 64-bit size and passes every whole percentage.
TEST_F(FailureInjectionTest, FileBeyondFourGibibytesIsScannedToItsEnd) {
  const std::uint64_t size = (std::uint64_t{4} << 30) + 4096 + 123;
  const std::string tail = " http://beyond.example.com/end";
  const std::string path = addFile("huge.bin", "");
  {
    const int fd = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(size)), 0);
    const off_t at = static_cast<off_t>(size - tail.size());
    ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), at), static_cast<ssize_t>(tail.size()));
    ::close(fd);
  }
  EXPECT_EQ(run(settings()), "");
  EXPECT_EQ(host_.addresses(), Lines{"http://beyond.example.com/end"});
  EXPECT_EQ(host_.maxima, std::vector<std::uint64_t>{size});
  ASSERT_FALSE(host_.positions.empty());
  std::vector<bool> percentSeen(101, false);
  std::uint64_t last = 0;
  for (const std::uint64_t position : host_.positions) {
    ASSERT_LE(position, size);
    ASSERT_GE(position, last);
    last = position;
    percentSeen[static_cast<std::size_t>(static_cast<unsigned __int128>(position) * 100 / size)] =
        true;
  }
  EXPECT_EQ(last, size);
  EXPECT_EQ(std::count(percentSeen.begin(), percentSeen.end(), false), 0);
  expectReleased();
}

// Start-up over values of the wrong type, absurd size or shape: the window
// always gets a column count of 1 to 3 and the record is stored back usable.
TEST(StartupFailureInjection, ValuesNoOneShouldHaveStoredStillStart) {
  struct Case {
    StoredValue columns;
    int expectedColumns;
  };
  const Case cases[] = {
      {text("+-2"), 2},
      {text("--2"), 2},
      {text("-+2"), 2},
      {text("+"), 2},
      {text("-"), 2},
      {text(" 3"), 2},
      {text("3 "), 2},
      {text("0x3"), 2},
      {text("99999999999999999999999999"), 2},
      {text(std::string(1 << 20, '7')), 2},
      {text("-7"), 1},
      {text("+3"), 3},
      {text("1000"), 3},
      {{StoredValue::Kind::WrongType, ""}, 2},
  };
  for (const Case& c : cases) {
    FakeSettingsStore store;
    store.section()["Columns"] = c.columns;
    Preferences pref(store);
    try {
      pref.load();
    } catch (const Failure&) {
      // A value of the wrong type: start-up goes on with what was read.
    }
    const StartupDecisions decisions =
        decideStartup(pref, "/start", [](const std::string&) { return true; });
    pref.save();
    EXPECT_EQ(decisions.columns, c.expectedColumns) << c.columns.text.substr(0, 20);
    EXPECT_EQ(store.section()["Columns"].kind, StoredValue::Kind::Text);
  }
}

TEST(StartupFailureInjection, AbsurdListmaxIsNoIntegerToTheScanRun) {
  const std::string absurd(1 << 20, '9');
  try {
    parseListmax(absurd);
    ADD_FAILURE() << "an absurd Listmax was taken";
  } catch (const Failure& failure) {
    EXPECT_EQ(std::string(failure.what()), "'" + absurd + "' is not a valid integer value");
  }
}

}  // namespace
}  // namespace tamberlin
