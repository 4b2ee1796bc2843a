// Paths handed over in a list (--files0-from), standard input as an entry, and
// entries that are not plain files.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "harvest_process.h"

namespace tamberlin::cli::testing {
namespace {

using namespace std::string_literals;

// Each of the four files holds one address named after it, so the output tells which files were
// scanned. The text for standard input lives in a second folder, apart from the files being
// scanned.
class HarvestPathListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"a", "b", "c", "d"}) {
      dir_.write(std::string(name) + ".txt", "see http://" + std::string(name) + ".example/ ");
    }
  }
  HarvestResult run(const std::vector<std::string>& args, const std::string& input = "") {
    // The file is rewritten on each call, so a test that passes no input gives the program an
    // empty standard input.
    const std::string inputPath = inputs_.write("input", input);
    return runHarvest(args, dir_.path(), {}, inputPath);
  }

  TempFolder dir_;
  TempFolder inputs_;
};

TEST_F(HarvestPathListTest, ListedPathsAreQueuedWhereTheOptionStands) {
  // The s suffix makes a std::string that keeps the embedded NULs, 12 bytes here; a plain literal
  // would be cut at the first one. The second list has no closing NUL, and its last name must
  // count all the same.
  dir_.write("list0", "b.txt\0c.txt\0"s);
  dir_.write("unended", "d.txt"s);
  const HarvestResult result =
      run({"a.txt", "--files0-from", "list0", "--files0-from=unended", "--remove", "b.txt"});
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  // The names take the place of the option among the arguments: after a.txt and before the
  // removal. That is why b.txt is first added and then taken away again.
  EXPECT_EQ(result.err,
            "a.txt + Plus  - Scan Completed\n"
            "b.txt + Plus  - Scan Completed\n"
            "c.txt + Plus  - Scan Completed\n"
            "d.txt + Plus  - Scan Completed\n"
            "b.txt - Minus - Scan Completed\n");
  EXPECT_EQ(result.out, crlfLines({"http://a.example/", "http://c.example/", "http://d.example/"}));
}

// The names are given as c, a but the output is sorted, so their order does not show in it.
TEST_F(HarvestPathListTest, TheListMayComeFromStandardInput) {
  const HarvestResult result = run({"-q", "--files0-from=-"}, "c.txt\0a.txt\0"s);
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.out, crlfLines({"http://a.example/", "http://c.example/"}));
}

TEST_F(HarvestPathListTest, AnEmptyNameIsAFileThatCannotBeOpened) {
  // Two NULs in a row enclose an empty name. It is not skipped: it is reported with nothing before
  // the plus sign and sets status 1, and b.txt after it is still scanned.
  dir_.write("list0", "a.txt\0\0b.txt\0"s);
  const HarvestResult result = run({"--files0-from", "list0"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_NE(result.err.find("\n + Plus  - Access Denied\n"), std::string::npos) << result.err;
  EXPECT_EQ(result.out, crlfLines({"http://a.example/", "http://b.example/"}));
}

TEST_F(HarvestPathListTest, AnEmptyListScansNothingAndWritesTheStartingList) {
  // A list of zero bytes means no names at all, not one empty name, so nothing is denied and the
  // status stays 0.
  dir_.write("empty0", "");
  dir_.write("start.txt", "http://kept.example/\r\n");
  const HarvestResult result = run({"--files0-from", "empty0", "--list", "start.txt"});
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.out, crlfLines({"http://kept.example/"}));
}

TEST_F(HarvestPathListTest, ALoneDashScansStandardInput) {
  // The address a.example comes from both the file and the piped text and is listed once. The
  // final removal changes nothing, since its input is already used up.
  const HarvestResult result =
      run({"a.txt", "-", "--remove", "-"}, "x HTTP://Piped.Example/Page y http://a.example/");
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.err,
            "a.txt + Plus  - Scan Completed\n"
            "- + Plus  - Scan Completed\n"
            "- - Minus - Scan Completed\n");
  // Standard input was read to its end by the first: the second finds nothing.
  EXPECT_EQ(result.out, crlfLines({"http://a.example/", "http://piped.example/page"}));
}

// Reading /dev/zero would never end.
TEST_F(HarvestPathListTest, DevicesAreDeniedAtOnce) {
  // The ordinary file stands between the two devices to show that a denied entry does not end the
  // run.
  const HarvestResult result = run({"/dev/zero", "a.txt", "/dev/null"});
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.err,
            "/dev/zero + Plus  - Access Denied\n"
            "a.txt + Plus  - Scan Completed\n"
            "/dev/null + Plus  - Access Denied\n");
  EXPECT_EQ(result.out, crlfLines({"http://a.example/"}));
}

TEST_F(HarvestPathListTest, ANamedFifoIsReadAsItsWriterWritesIt) {
  const std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opening a FIFO for writing blocks until a reader opens it, so the writer needs a thread of its
  // own; on this one it would wait for a program not yet started.
  std::thread writer([&] {
    // The pause makes it likely that the program reaches the FIFO while it has no writer, so that
    // it has to wait for one.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const int fd = ::open(fifo.c_str(), O_WRONLY);
    const std::string text = "from the pipe: ftp://fifo.example/x\n";
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(fd);
  });
  const HarvestResult result = run({"-q", "b.txt", "fifo", "a.txt"});
  // A std::thread must be joined before it is destroyed, or the test process is terminated; the
  // lambda also uses the local path by reference.
  writer.join();
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.out,
            crlfLines({"ftp://fifo.example/x", "http://a.example/", "http://b.example/"}));
}

}  // namespace
}  // namespace tamberlin::cli::testing
