/*
 * Drives whole scan runs against fakes and checks both the outcome and the order of the steps. A
 * test puts files into disk_ and entries into the host's list, then run() opens the paths through
 * the fixture's opener, reads them from a FakeSource and reports back to FakeHost, which logs the
 * calls as text. The assertions compare that log, the final address list, the marked entries and
 * any overflow files in a temporary folder. The tests with several cases reuse one host, so they
 * reset its log and lists before each run.
 */
#include "core/scan_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/collation.h"
#include "core/failure.h"
#include "core/scan_entry.h"
#include "tests/core/site_addresses.h"
#include "tests/core/temp_folder.h"

namespace tamberlin {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;
using Lines = std::vector<std::string>;

// A file held in memory; reading fails once `failAt` bytes have been handed out.
struct FakeFile {
  std::string bytes;
  // Empty means the file reads through to its end. A set value must not exceed bytes.size(),
  // because read() copies up to it without another check.
  std::optional<std::size_t> failAt;
};

class FakeSource : public ByteSource {
 public:
  // The file is copied into the source, so a test may change or clear disk_ without affecting a
  // source already opened.
  explicit FakeSource(const FakeFile& file) : file_(file) {}
  std::uint64_t size() override { return file_.bytes.size(); }
  std::size_t read(char* buffer, std::size_t capacity) override {
    const std::size_t end = file_.failAt.value_or(file_.bytes.size());
    // With failAt set, reaching that position throws instead of returning 0, even when it equals
    // the file's size. Without it, n becomes 0 at the end, which is the normal end of data.
    if (position_ >= end && file_.failAt) throw Failure("read failed");
    const std::size_t n = std::min(capacity, end - position_);
    std::copy_n(file_.bytes.data() + position_, n, buffer);
    position_ += n;
    return n;
  }

 private:
  FakeFile file_;
  std::size_t position_ = 0;
};

// The double quotes are not address characters, so they close off each address on both sides, and
// the surrounding markup adds no address of its own.
std::string joinAddresses(const Lines& addresses) {
  std::string text;
  for (const std::string& address : addresses) text += "<a href=\"" + address + "\"> x\n";
  return text;
}

// Everything the run asks of the window layer, recorded in order as text. Gauge
// steps are not recorded one by one (how often the scanner reports is its own
// business); the last position is kept instead.
class FakeHost : public ScanHost {
 public:
  FakeHost() : collation_(""), addresses_(collation_) {}

  void beginWait() override { log("beginWait"); }
  void endWait() override { log("endWait"); }
  void setBusy(bool busy) override {
    busy_ = busy;
    log(busy ? "busy on" : "busy off");
  }
  void repaintNow() override { log("repaintNow"); }
  void openProgressWindow() override { log("show"); }
  void closeProgressWindow() override { log("close"); }
  void showProgress(bool gaugeVisible, std::uint64_t maximum, std::uint64_t position,
                    std::string_view message) override {
    log("showProgress " + std::to_string(gaugeVisible) + " " + std::to_string(maximum) + " " +
        std::to_string(position) + " " + std::string(message));
  }
  void setGaugePosition(std::uint64_t position) override { gauge = position; }
  void setFileScanLabel(std::string_view text) override { log("label " + std::string(text)); }
  std::vector<std::string> fileScanList() override { return files; }
  void deleteFileScanEntry(std::size_t index) override {
    log("delete " + std::to_string(index));
    // Erasing moves the later entries down by one, so a caller deleting several must go from the
    // highest index to the lowest or it will hit the wrong entries.
    files.erase(files.begin() + static_cast<std::ptrdiff_t>(index));
  }
  void setFileScanEntry(std::size_t index, const std::string& text) override {
    log("entry " + std::to_string(index) + " " + text);
    files.at(index) = text;
  }
  const SortedStringList& addressList() override { return addresses_; }
  void replaceAddressList(SortedStringList list) override {
    log("replace " + std::to_string(list.count()));
    addresses_ = std::move(list);
  }
  void setOverflowFilesSaved(std::int32_t overflowFilesSaved) override {
    hostFilessaved = overflowFilesSaved;
    log("overflowFilesSaved " + std::to_string(overflowFilesSaved));
  }
  void refreshStatus() override {
    log("status");
    // The hook runs inside the refresh, letting a test look at the busy state and the list as they
    // stand in the middle of a run.
    if (onStatus) onStatus();
  }
  std::optional<std::string> askOverflowFile() override {
    log("ask");
    // An empty queue answers like a cancelled dialog, so a test that sets no answers cancels every
    // time it is asked.
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> answer = answers.front();
    answers.pop_front();
    return answer;
  }

  void setAddresses(const Lines& addresses) {
    addresses_.clear();
    for (const std::string& address : addresses) addresses_.add(address);
  }
  Lines addresses() const { return addresses_.entries(); }
  bool busy() const { return busy_; }

  // Calls of one kind, in order.
  Lines calls(const std::string& prefix) const {
    Lines result;
    for (const std::string& call : events) {
      if (call.rfind(prefix, 0) == 0) result.push_back(call);
    }
    return result;
  }

  Lines events;
  Lines files;
  std::deque<std::optional<std::string>> answers;
  std::function<void()> onStatus;
  std::uint64_t gauge = 0;
  // Starts at -1, a value no count of files can take, so a run that fails to report is told apart
  // from one that reports 0.
  std::int32_t hostFilessaved = -1;

 private:
  void log(std::string call) { events.push_back(std::move(call)); }

  // Must stay declared before addresses_, which is constructed from it; members are initialised in
  // declaration order.
  Collation collation_;
  SortedStringList addresses_;
  bool busy_ = false;
};

class ScanRunTest : public ::testing::Test {
 protected:
  // A file that the fake opener serves at `path`.
  void file(const std::string& path, const Lines& addresses) {
    disk_[path] = FakeFile{joinAddresses(addresses), std::nullopt};
  }
  void failingFile(const std::string& path, const std::string& bytes, std::size_t failAt) {
    disk_[path] = FakeFile{bytes, failAt};
  }

  // The default of 5 bytes is shorter than any address used here, so addresses are split across
  // reads and the scanner has to carry a partial one over.
  ScanRun makeRun(const std::string& listmax, bool autosave, std::size_t readSize = 5) {
    ScanOptions options;
    options.readSize = readSize;
    options.opener = [this](const std::string& path) -> std::unique_ptr<ByteSource> {
      // The path is noted before the lookup, so opened_ also shows attempts on files that do not
      // exist. Those get a null source, which the run turns into "Access Denied" on the entry.
      opened_.push_back(path);
      const auto found = disk_.find(path);
      if (found == disk_.end()) return nullptr;
      return std::make_unique<FakeSource>(found->second);
    };
    return ScanRun(host_, ScanRunSettings{listmax, autosave, folder_.path()}, options);
  }

  // Runs and answers the failure's text, or "" when the run succeeded.
  std::string runAndCatch(ScanRun& run) {
    try {
      run.run();
    } catch (const Failure& failure) {
      return failure.what();
    }
    return "";
  }

  FakeHost host_;
  TempFolder folder_;
  std::map<std::string, FakeFile> disk_;
  Lines opened_;
};

using testing::sites;

std::string crlfLines(const Lines& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return bytes;
}

TEST_F(ScanRunTest, OneFileRunsEveryStepInOrder) {
  file("/a.txt", {"http://b.com", "http://a.com"});
  host_.setAddresses({"http://c.com"});
  host_.files = {makeAddEntry("/a.txt")};
  const std::size_t size = disk_["/a.txt"].bytes.size();
  ScanRun run = makeRun("30000", false);
  run.run();
  // The entry shows two spaces before the dash because the add mark ends in a space and the result
  // text begins with one. The list is handed back while still busy, and the status is refreshed
  // once after the file and once more after busy goes off.
  const Lines expected = {
      "overflowFilesSaved 0",
      "beginWait",
      "show",
      "showProgress 0 0 0 Preparing to Scan Files....Please Wait",
      "busy on",
      "showProgress 1 " + std::to_string(size) + " 0 Scanning File....Please Wait",
      "label Scanning File : /a.txt",
      "entry 0 /a.txt + Plus  - Scan Completed",
      "overflowFilesSaved 0",
      "status",
      "showProgress 0 0 0 Rebuilding List Indexes....Please Wait",
      "replace 3",
      "busy off",
      "overflowFilesSaved 0",
      "status",
      "close",
      "repaintNow",
      "endWait",
  };
  EXPECT_EQ(host_.events, expected);
  EXPECT_EQ(host_.gauge, size);
  EXPECT_EQ(host_.addresses(), (Lines{"http://a.com", "http://b.com", "http://c.com"}));
}

// Finished entries go before anything is read, from the last to the first; an
// entry whose path merely contains a result text counts as finished too.
TEST_F(ScanRunTest, NoPendingEntryReadsNothingAndKeepsTheList) {
  host_.setAddresses({"http://x.com", "http://y.com"});
  host_.files = {
      "/a.txt + Plus  - Scan Completed",
      "/b.txt - Minus - Access Denied",
      "/c - Scan Completed/d.txt + Plus ",
  };
  // A Listmax of 1 with two addresses would force an overflow save if the cap were tested, so the
  // empty folder below proves that it is not.
  ScanRun run = makeRun("1", true);
  run.run();
  EXPECT_TRUE(opened_.empty());
  EXPECT_TRUE(host_.files.empty());
  EXPECT_EQ(host_.calls("delete"), (Lines{"delete 2", "delete 1", "delete 0"}));
  EXPECT_EQ(host_.addresses(), (Lines{"http://x.com", "http://y.com"}));
  EXPECT_TRUE(folder_.names().empty());  // over Listmax, but no file means no cap test
  EXPECT_EQ(host_.calls("replace"), Lines{"replace 2"});
}

TEST_F(ScanRunTest, PendingEntriesKeepTheirOrderAfterFinishedOnesGo) {
  file("/new.txt", {"http://new.com"});
  host_.files = {"/old.txt + Plus  - Scan Completed", makeAddEntry("/new.txt"),
                 makeAddEntry("/missing.txt")};
  // Deleting the finished entry moves /new.txt to index 0, so results must be written by the new
  // positions. A missing file is marked and does not stop the run.
  ScanRun run = makeRun("30000", false);
  run.run();
  EXPECT_EQ(host_.files,
            (Lines{"/new.txt + Plus  - Scan Completed", "/missing.txt + Plus  - Access Denied"}));
  EXPECT_EQ(opened_, (Lines{"/new.txt", "/missing.txt"}));
}

struct OrderCase {
  const char* name;
  Lines before;
  std::vector<std::pair<std::string, Lines>> entries;  // entry text, addresses of its file
  Lines after;
};

TEST_F(ScanRunTest, AddAndRemoveFilesApplyInListOrder) {
  const OrderCase cases[] = {
      {"remove-file before add-file: the address stays",
       {},
       {{makeRemoveEntry("/r"), {"http://x.com"}}, {makeAddEntry("/a"), {"http://x.com"}}},
       {"http://x.com"}},
      {"add-file before remove-file: the address goes",
       {},
       {{makeAddEntry("/a"), {"http://x.com", "http://y.com"}},
        {makeRemoveEntry("/r"), {"http://x.com"}}},
       {"http://y.com"}},
      {"a capitalised hand entry is neither removed nor doubled",
       {"http://Foo.com"},
       {{makeRemoveEntry("/r"), {"http://foo.com"}}, {makeAddEntry("/a"), {"http://foo.com"}}},
       {"http://Foo.com"}},
      {"a remove-file of absent addresses changes nothing",
       {"http://a.com", "http://b.com"},
       {{makeRemoveEntry("/r"), {"http://c.com", "ftp://d.com"}}},
       {"http://a.com", "http://b.com"}},
      {"a remove-file in capitals removes the small-letter address",
       {"http://a.com"},
       {{makeRemoveEntry("/r"), {"HTTP://A.COM"}}},
       {}},
  };
  for (const OrderCase& c : cases) {
    host_.events.clear();
    disk_.clear();
    host_.setAddresses(c.before);
    host_.files.clear();
    for (const auto& [entry, addresses] : c.entries) {
      // The mark is stripped first, because the opener is asked for the bare path and would not
      // find a file stored under the entry text.
      file(entryPath(entry), addresses);
      host_.files.push_back(entry);
    }
    ScanRun run = makeRun("30000", false);
    run.run();
    EXPECT_EQ(host_.addresses(), c.after) << c.name;
  }
}

TEST_F(ScanRunTest, FileFailingHalfwayKeepsWhatWasReadBefore) {
  const std::string bytes = "http://one.com http://two.com http://three.com";
  failingFile("/half.txt", bytes, bytes.find("two") + 2);
  file("/next.txt", {"http://next.com"});
  host_.files = {makeAddEntry("/half.txt"), makeAddEntry("/next.txt")};
  ScanRun run = makeRun("30000", false);
  run.run();
  EXPECT_EQ(host_.addresses(), (Lines{"http://next.com", "http://one.com"}));
  EXPECT_EQ(host_.files,
            (Lines{"/half.txt + Plus  - Access Denied", "/next.txt + Plus  - Scan Completed"}));
}

// Forms changed since the last scan: the entries found before are sorted in
// again by the new rule, and the files are scanned by it.
TEST_F(ScanRunTest, AWorkingListOfOtherFormsTakesTheOldEntriesAndTheNewRule) {
  // The list handed to the host still refers to this collation, as the address comparison below
  // shows, so it must outlive the run and the checks.
  const Collation modern("", AddressForms::Modern);
  host_.setAddresses({"http://a.example/page", "http://b.example/"});
  disk_["/today.html"] = FakeFile{"(https://A.example/Page) http://a.example/page", std::nullopt};
  host_.files = {makeAddEntry("/today.html")};
  ScanOptions options;
  options.forms = AddressForms::Modern;
  options.opener = [this](const std::string& path) -> std::unique_ptr<ByteSource> {
    return std::make_unique<FakeSource>(disk_.at(path));
  };
  ScanRunSettings settings{"30000", false, folder_.path()};
  settings.collation = &modern;
  ScanRun run(host_, settings, options);
  run.run();
  EXPECT_EQ(&host_.addressList().collation(), &modern);
  EXPECT_EQ(host_.addresses(),
            (Lines{"http://a.example/page", "http://b.example/", "https://a.example/Page"}));
}

// The address list on screen stays as it was until the run hands the working
// list back, and busy holds at each refresh between files.
TEST_F(ScanRunTest, AddressListChangesOnlyAtTheEnd) {
  file("/a.txt", {"http://new.com"});
  host_.setAddresses({"http://old.com"});
  host_.files = {makeAddEntry("/a.txt"), makeAddEntry("/a.txt")};
  Lines seen;
  host_.onStatus = [&] {
    seen.push_back(std::to_string(host_.busy()) + " " + std::to_string(host_.addresses().size()));
  };
  ScanRun run = makeRun("30000", false);
  run.run();
  // Scanning the same file twice gives two refreshes while busy, both still showing the one old
  // address. The last one comes after busy goes off and shows two, since the repeated address
  // counts once.
  EXPECT_EQ(seen, (Lines{"1 1", "1 1", "0 2"}));
  EXPECT_EQ(host_.addresses().size(), 2u);
  EXPECT_FALSE(host_.busy());
}

// The first run saves 100 of 150 addresses and leaves 50. The second adds one, and 51 is under the
// cap, so it must report 0; a count carried over from the first would give 1.
TEST_F(ScanRunTest, FilessavedStartsAtZeroEveryRun) {
  file("/big.txt", sites(0, 150));
  host_.files = {makeAddEntry("/big.txt")};
  ScanRun first = makeRun("100", true);
  first.run();
  EXPECT_EQ(host_.hostFilessaved, 1);
  file("/small.txt", {"http://z.com"});
  host_.files = {makeAddEntry("/small.txt")};
  ScanRun second = makeRun("100", true);
  second.run();
  EXPECT_EQ(host_.hostFilessaved, 0);
}

// The surplus of a list that was over the cap before the run leaves before the
// first file's removals; with no file pending there is no cap check at all.
TEST_F(ScanRunTest, SurplusIsSavedBeforeRemovals) {
  // Five addresses against a cap of 3 send sites 0 to 2 to File1.txt and leave 3 and 4, of which
  // the removal takes 4. Removing first would leave just three, nothing would be saved, and sites
  // 1 to 3 would remain.
  host_.setAddresses(sites(0, 5));
  file("/r.txt", {"http://site0000.com", "http://site0004.com"});
  host_.files = {makeRemoveEntry("/r.txt")};
  ScanRun run = makeRun("3", true);
  run.run();
  EXPECT_EQ(readBytes(folder_.file("File1.txt")), crlfLines(sites(0, 3)));
  EXPECT_EQ(host_.addresses(), (Lines{"http://site0003.com"}));
}

TEST_F(ScanRunTest, AutosaveWritesNumberedFilesOfListmaxLines) {
  struct Case {
    int entries;
    Lines files;
    std::size_t left;
  };
  // A pass saves 100 entries from the front for as long as the list is over the cap: 250 goes to
  // 150 and then 50, giving two files. Exactly 100 is not over it, so 200 stops after one pass and
  // 100 writes nothing.
  const Case cases[] = {
      {250, {"File1.txt", "File2.txt"}, 50},
      {200, {"File1.txt"}, 100},
      {100, {}, 100},
      {101, {"File1.txt"}, 1},
  };
  for (const Case& c : cases) {
    // A fresh folder for each case keeps File1.txt free; a leftover one would make the run pick a
    // suffixed name instead.
    TempFolder saveto;
    host_.events.clear();
    host_.setAddresses({});
    file("/big.txt", sites(0, c.entries));
    host_.files = {makeAddEntry("/big.txt")};
    ScanRun run(host_, ScanRunSettings{"100", true, saveto.path()},
                ScanOptions{4096, [this](const std::string& path) {
                              return std::make_unique<FakeSource>(disk_.at(path));
                            }});
    run.run();
    EXPECT_EQ(saveto.names(), c.files) << c.entries;
    for (std::size_t i = 0; i < c.files.size(); ++i) {
      // File i holds the sites from i * 100 up to, but not including, the next hundred, so the
      // second file starts at site 100. What stays in the list is the tail, for example sites 200
      // to 249 out of 250.
      const int from = static_cast<int>(i) * 100;
      EXPECT_EQ(readBytes(saveto.file(c.files[i])), crlfLines(sites(from, from + 100)));
    }
    EXPECT_EQ(host_.addresses(), sites(c.entries - static_cast<int>(c.left), c.entries));
    EXPECT_EQ(host_.hostFilessaved, static_cast<std::int32_t>(c.files.size()));
    Lines saving;
    for (const std::string& name : c.files) {
      saving.push_back("showProgress 0 0 0 Saving Excess Entrees to " + name);
    }
    EXPECT_EQ(host_.calls("showProgress 0 0 0 Saving"), saving);
    EXPECT_TRUE(host_.calls("ask").empty());
  }
}

TEST_F(ScanRunTest, AutosavePassShowsItsFileThenRebuilds) {
  file("/big.txt", sites(0, 150));
  host_.files = {makeAddEntry("/big.txt")};
  ScanRun run = makeRun("100", true);
  run.run();
  const auto events = host_.events;
  const auto at = std::find(events.begin(), events.end(), "status");
  ASSERT_NE(at, events.end());
  // The first rebuild message belongs to the save pass, which takes the saved entries out. The
  // second is the one shown before the list is handed back, and it appears without a pass as well.
  const Lines afterStatus(at + 1, at + 4);
  EXPECT_EQ(afterStatus, (Lines{"showProgress 0 0 0 Saving Excess Entrees to File1.txt",
                                "showProgress 0 0 0 Rebuilding List Indexes....Please Wait",
                                "showProgress 0 0 0 Rebuilding List Indexes....Please Wait"}));
}

TEST_F(ScanRunTest, NumberingContinuesAcrossFilesOfOneRun) {
  file("/one.txt", sites(0, 150));
  file("/two.txt", sites(150, 300));
  host_.files = {makeAddEntry("/one.txt"), makeAddEntry("/two.txt")};
  // The first file leaves sites 100 to 149 after its save. The second brings the list to 200, so
  // File2.txt takes 100 to 199 and mixes addresses from both files.
  ScanRun run = makeRun("100", true);
  run.run();
  EXPECT_EQ(folder_.names(), (Lines{"File1.txt", "File2.txt"}));
  EXPECT_EQ(readBytes(folder_.file("File2.txt")), crlfLines(sites(100, 200)));
  EXPECT_EQ(host_.addresses(), sites(200, 300));
  EXPECT_EQ(host_.hostFilessaved, 2);
  // Reset, after each file (its save comes after its status), at the end.
  EXPECT_EQ(host_.calls("overflowFilesSaved"),
            (Lines{"overflowFilesSaved 0", "overflowFilesSaved 0", "overflowFilesSaved 1",
                   "overflowFilesSaved 2"}));
}

// An earlier run's overflow files are the only copy of what it dropped.
TEST_F(ScanRunTest, TakenNumberedNameIsNeverReplaced) {
  writeBytes(folder_.file("File1.txt"), "earlier run\r\n");
  writeBytes(folder_.file("File1-2.txt"), "earlier still\r\n");
  file("/big.txt", sites(0, 250));
  host_.files = {makeAddEntry("/big.txt")};
  // File1.txt and File1-2.txt are taken, so the first pass settles on File1-3.txt. The suffix does
  // not use up a number: the next pass goes on with File2.txt, and the count is 2.
  ScanRun run = makeRun("100", true);
  run.run();
  EXPECT_EQ(folder_.names(), (Lines{"File1-2.txt", "File1-3.txt", "File1.txt", "File2.txt"}));
  EXPECT_EQ(readBytes(folder_.file("File1.txt")), "earlier run\r\n");
  EXPECT_EQ(readBytes(folder_.file("File1-2.txt")), "earlier still\r\n");
  EXPECT_EQ(readBytes(folder_.file("File1-3.txt")), crlfLines(sites(0, 100)));
  EXPECT_EQ(readBytes(folder_.file("File2.txt")), crlfLines(sites(100, 200)));
  EXPECT_EQ(host_.calls("showProgress 0 0 0 Saving"),
            (Lines{"showProgress 0 0 0 Saving Excess Entrees to File1-3.txt",
                   "showProgress 0 0 0 Saving Excess Entrees to File2.txt"}));
  EXPECT_EQ(host_.hostFilessaved, 2);
}

TEST_F(ScanRunTest, DialogCancelledEveryTimeDropsUnsaved) {
  file("/big.txt", sites(0, 250));
  host_.files = {makeAddEntry("/big.txt")};
  ScanRun run = makeRun("100", false);
  run.run();
  EXPECT_TRUE(folder_.names().empty());
  EXPECT_EQ(host_.hostFilessaved, 0);
  EXPECT_EQ(host_.addresses(), sites(200, 250));
  const auto at = std::find(host_.events.begin(), host_.events.end(), "status");
  // A cancelled pass still drops its 100 entries, otherwise the list would stay over the cap and
  // the question would come back without end. The progress window is closed while the dialog is
  // open and shown again afterwards.
  const Lines pass = {"close", "ask", "show",
                      "showProgress 0 0 0 Rebuilding List Indexes....Please Wait"};
  Lines twoPasses = pass;
  twoPasses.insert(twoPasses.end(), pass.begin(), pass.end());
  EXPECT_EQ(Lines(at + 1, at + 9), twoPasses);
}

TEST_F(ScanRunTest, DialogAcceptedWritesTheChosenFile) {
  file("/big.txt", sites(0, 250));
  host_.files = {makeAddEntry("/big.txt")};
  const std::string chosen = folder_.file("chosen.txt");
  // 250 entries need two passes: the first answer saves sites 0 to 99, the second cancels and
  // loses 100 to 199. Only the written file is counted. Accepting also adds a repaint before the
  // window returns, which cancelling does not.
  host_.answers = {chosen, std::nullopt};
  ScanRun run = makeRun("100", false);
  run.run();
  EXPECT_EQ(folder_.names(), Lines{"chosen.txt"});
  EXPECT_EQ(readBytes(chosen), crlfLines(sites(0, 100)));
  EXPECT_EQ(host_.hostFilessaved, 1);
  EXPECT_EQ(host_.addresses(), sites(200, 250));
  const auto at = std::find(host_.events.begin(), host_.events.end(), "status");
  EXPECT_EQ(Lines(at + 1, at + 6),
            (Lines{"close", "ask", "repaintNow", "show",
                   "showProgress 0 0 0 Rebuilding List Indexes....Please Wait"}));
}

// The tail every failed run must end with: the list handed back, nothing held.
const Lines kFailedRunEnd = {"busy off", "overflowFilesSaved 0", "status",
                             "close",    "repaintNow",           "endWait"};

Lines lastEvents(const Lines& events, std::size_t n) {
  // Capping n at the log's size keeps the iterator from going before the start, so a log that is
  // too short fails the comparison instead of reading out of range.
  return Lines(events.end() - static_cast<std::ptrdiff_t>(std::min(n, events.size())),
               events.end());
}

TEST_F(ScanRunTest, ListmaxThatIsNoIntegerOfAtLeastOneEndsTheRun) {
  struct Case {
    const char* listmax;
    std::string failure;
  };
  // The bounds are those of a signed 32-bit integer: 2147483648 does not fit and is rejected as no
  // integer, while -2147483648 is read correctly and then fails the minimum of 1. A plus sign and
  // leading zeros are accepted, blanks are not.
  const Case cases[] = {
      {"abc", "'abc' is not a valid integer value"},
      {"", "'' is not a valid integer value"},
      {" 100", "' 100' is not a valid integer value"},
      {"100 ", "'100 ' is not a valid integer value"},
      {"1e3", "'1e3' is not a valid integer value"},
      {"0x10", "'0x10' is not a valid integer value"},
      {"+-5", "'+-5' is not a valid integer value"},
      {"-", "'-' is not a valid integer value"},
      {"2147483648", "'2147483648' is not a valid integer value"},
      {"99999999999999999999", "'99999999999999999999' is not a valid integer value"},
      {"0", "Listmax must be at least 1, not 0"},
      {"-5", "Listmax must be at least 1, not -5"},
      {"-2147483648", "Listmax must be at least 1, not -2147483648"},
      {"+3", ""},
      {"003", ""},
      {"2147483647", ""},
  };
  for (const Case& c : cases) {
    host_.events.clear();
    host_.setAddresses({"http://old.com"});
    file("/a.txt", {"http://a.com"});
    file("/b.txt", {"http://b.com"});
    host_.files = {makeAddEntry("/a.txt"), makeAddEntry("/b.txt")};
    ScanRun run = makeRun(c.listmax, true);
    EXPECT_EQ(runAndCatch(run), c.failure) << c.listmax;
    EXPECT_FALSE(host_.busy());
    // This also holds for the valid values, because a run that saves no overflow file ends with
    // the same six calls.
    EXPECT_EQ(lastEvents(host_.events, kFailedRunEnd.size()), kFailedRunEnd) << c.listmax;
    if (c.failure.empty()) continue;
    // The first file's addresses are kept; the second file stays pending.
    EXPECT_EQ(host_.addresses(), (Lines{"http://a.com", "http://old.com"})) << c.listmax;
    // The first entry is already marked completed, so Listmax is converted after that file has
    // been scanned and before the second is opened.
    EXPECT_EQ(host_.files, (Lines{"/a.txt + Plus  - Scan Completed", makeAddEntry("/b.txt")}));
  }
  // Even the smallest valid value, 3, is not exceeded: the two files and the old entry make
  // exactly three addresses, so nothing is saved.
  EXPECT_TRUE(folder_.names().empty());
}

TEST_F(ScanRunTest, OverflowFileThatCannotBeWrittenEndsTheRunLosingNothing) {
  host_.setAddresses(sites(0, 5));
  file("/r.txt", {"http://site0004.com"});
  file("/a.txt", {"http://a.com"});
  host_.files = {makeRemoveEntry("/r.txt"), makeAddEntry("/a.txt")};
  const std::string saveto = folder_.file("missing");
  ScanRun run(host_, ScanRunSettings{"3", true, saveto},
              ScanOptions{4096, [this](const std::string& path) {
                            return std::make_unique<FakeSource>(disk_.at(path));
                          }});
  // The cap check after /r.txt finds five entries over a limit of 3, and the missing folder makes
  // the save fail. Saving must succeed before entries are dropped, so all five survive and the
  // pending removal then takes site 4.
  EXPECT_EQ(runAndCatch(run), "Cannot create file " + saveto + "/File1.txt");
  EXPECT_EQ(host_.hostFilessaved, 0);
  // Nothing was dropped, the scanned remove-file's removal still applies.
  EXPECT_EQ(host_.addresses(), sites(0, 4));
  EXPECT_EQ(host_.files, (Lines{"/r.txt - Minus - Scan Completed", makeAddEntry("/a.txt")}));
  EXPECT_EQ(lastEvents(host_.events, kFailedRunEnd.size() + 1),
            (Lines{"replace 4", "busy off", "overflowFilesSaved 0", "status", "close", "repaintNow",
                   "endWait"}));
}

TEST_F(ScanRunTest, SavetoFolderClosedToUsEndsTheRun) {
  // Root ignores folder permissions, so the save would succeed and the expected failure would not
  // occur.
  if (::geteuid() == 0) GTEST_SKIP() << "root may enter any folder";
  file("/big.txt", sites(0, 150));
  host_.files = {makeAddEntry("/big.txt")};
  const std::string closed = folder_.file("closed");
  std::filesystem::create_directory(closed);
  std::filesystem::permissions(closed, std::filesystem::perms::none);
  ScanRun run(host_, ScanRunSettings{"100", true, closed},
              ScanOptions{4096, [this](const std::string& path) {
                            return std::make_unique<FakeSource>(disk_.at(path));
                          }});
  const std::string failure = runAndCatch(run);
  // Access is restored before the checks, so the folder can be listed and deleted again whatever
  // they report.
  std::filesystem::permissions(closed, std::filesystem::perms::owner_all);
  // The message names File1.txt without a suffix: a folder that cannot be entered must not be
  // mistaken for one where the name is taken, or the search for a free name could go on.
  EXPECT_EQ(failure, "Cannot create file " + closed + "/File1.txt");
  EXPECT_EQ(host_.addresses(), sites(0, 150));
}

TEST_F(ScanRunTest, ChosenOverflowFileThatCannotBeWrittenEndsTheRun) {
  file("/big.txt", sites(0, 150));
  host_.files = {makeAddEntry("/big.txt")};
  const std::string chosen = folder_.file("missing/chosen.txt");
  host_.answers = {chosen};
  ScanRun run = makeRun("100", false);
  EXPECT_EQ(runAndCatch(run), "Cannot create file " + chosen);
  EXPECT_EQ(host_.hostFilessaved, 0);
  EXPECT_EQ(host_.addresses(), sites(0, 150));
  // The failure comes after the dialog and its repaint but before the window is shown again, so
  // "show" is missing and the closing steps call close a second time. All 150 addresses are still
  // handed back.
  EXPECT_EQ(lastEvents(host_.events, 10),
            (Lines{"close", "ask", "repaintNow", "replace 150", "busy off", "overflowFilesSaved 0",
                   "status", "close", "repaintNow", "endWait"}));
}

}  // namespace
}  // namespace tamberlin
