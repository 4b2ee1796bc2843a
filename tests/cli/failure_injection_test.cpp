// Failures injected into whole tamberlin-harvest runs: writes that fail part-way
// (a file size limit the child inherits, /dev/full), places nothing may be
// created in, files that cannot be read, a file past 4 GiB. Each run ends with
// its message and exit status and leaves every earlier file as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "harvest_process.h"

namespace tamberlin::cli::testing {
namespace {

using Names = std::vector<std::string>;

// Runs the program with the file size limit at `bytes`: its writes past that fail
// part-way as on a full medium (SIGXFSZ is ignored, so write() reports EFBIG).
HarvestResult runWithFileSizeLimit(rlim_t bytes, const std::vector<std::string>& args,
                                   const std::filesystem::path& dir) {
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit small = saved;
  small.rlim_cur = bytes;
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &small);
  HarvestResult result = runHarvest(args, dir);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  return result;
}

// `count` distinct addresses, one per line.
std::string manyAddresses(int count) {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += "http://host" + std::to_string(100000 + i) + ".example.com/\n";
  return text;
}

class HarvestFailureInjectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write("many.txt", manyAddresses(2000));  // about 60 KB of list
    dir_.write("out.txt", "earlier list\r\n");
  }
  TempFolder dir_;
};

TEST_F(HarvestFailureInjectionTest, OutputWriteFailingPartWayKeepsTheEarlierFile) {
  const HarvestResult result =
      runWithFileSizeLimit(16 * 1024, {"-q", "-o", "out.txt", "many.txt"}, dir_.path());
  EXPECT_EQ(result.exitStatus, 3);
  EXPECT_EQ(result.err, "tamberlin-harvest: out.txt: File too large\n");
  EXPECT_EQ(readBytes(dir_ / "out.txt"), "earlier list\r\n");
  EXPECT_EQ(dir_.names(), (Names{"many.txt", "out.txt"}));  // no temporary file left
}

TEST_F(HarvestFailureInjectionTest, OverflowWriteFailingPartWayWritesNothingAndKeepsAll) {
  const HarvestResult result = runWithFileSizeLimit(
      4096, {"-q", "--listmax", "1000", "--overflow-dir", ".", "-o", "out.txt", "many.txt"},
      dir_.path());
  EXPECT_EQ(result.exitStatus, 3);
  EXPECT_EQ(result.err, "tamberlin-harvest: ./File1.txt: File too large\n");
  EXPECT_EQ(readBytes(dir_ / "out.txt"), "earlier list\r\n");
  EXPECT_EQ(dir_.names(), (Names{"many.txt", "out.txt"}));  // no torn File1.txt

  // Nothing stays broken: the same run without the limit saves and writes.
  const HarvestResult again = runHarvest(
      {"-q", "--listmax", "1000", "--overflow-dir", ".", "-o", "out.txt", "many.txt"}, dir_.path());
  EXPECT_EQ(again.exitStatus, 0) << again.err;
  EXPECT_EQ(dir_.names(), (Names{"File1.txt", "many.txt", "out.txt"}));
}

TEST_F(HarvestFailureInjectionTest, OutputThatCannotBeCreatedOrWrittenGivesThree) {
  struct Case {
    std::string output;
    std::string message;
  };
  std::vector<Case> cases = {
      {"/proc/tamberlin-out.txt", "/proc/tamberlin-out.txt: No such file or directory"}};
  if (std::filesystem::exists("/dev/full")) {
    cases.push_back({"/dev/full", "/dev/full: No space left on device"});
  }
  for (const Case& c : cases) {
    const HarvestResult result = runHarvest({"-q", "-o", c.output, "many.txt"}, dir_.path());
    EXPECT_EQ(result.exitStatus, 3) << c.output;
    EXPECT_EQ(result.err, "tamberlin-harvest: " + c.message + "\n");
    EXPECT_EQ(result.out, "");
  }
}

// A file whose reading fails (the process's own memory at address 0), a link to a
// file that is gone: each is " - Access Denied", exit 1, and the list of the
// files that could be read is still written.
TEST_F(HarvestFailureInjectionTest, FilesThatCannotBeReadGiveOneAndTheRestIsWritten) {
  dir_.write("one.txt", "http://one.example.com/");
  std::filesystem::create_symlink(dir_ / "vanished.txt", dir_ / "dangling.txt");
  const HarvestResult result =
      runHarvest({"/proc/self/mem", "dangling.txt", "one.txt", "-o", "out.txt"}, dir_.path());
  EXPECT_EQ(result.exitStatus, 1);
  EXPECT_EQ(result.err,
            "/proc/self/mem + Plus  - Access Denied\n"
            "dangling.txt + Plus  - Access Denied\n"
            "one.txt + Plus  - Scan Completed\n");
  EXPECT_EQ(readBytes(dir_ / "out.txt"), crlfLines({"http://one.example.com/"}));
}

// A sparse file of 4 GiB and a bit with an address in its very last bytes.
TEST_F(HarvestFailureInjectionTest, FileBeyondFourGibibytesIsReadToItsEnd) {
  const std::string tail = "\nftp://files.example.com/at-the-end";
  const off_t size = (off_t{4} << 30) + 77;
  const std::filesystem::path huge = dir_ / "huge.bin";
  const int fd = ::open(huge.c_str(), O_WRONLY | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, size), 0);
  ASSERT_EQ(::pwrite(fd, tail.data(), tail.size(), size - static_cast<off_t>(tail.size())),
            static_cast<ssize_t>(tail.size()));
  ::close(fd);
  const HarvestResult result = runHarvest({"huge.bin"}, dir_.path());
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.err, "huge.bin + Plus  - Scan Completed\n");
  EXPECT_EQ(result.out, crlfLines({"ftp://files.example.com/at-the-end"}));
}

}  // namespace
}  // namespace tamberlin::cli::testing
