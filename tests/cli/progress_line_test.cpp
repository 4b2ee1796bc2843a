// The progress line: drawn only on a terminal, only in a long run, at most ten
// times a second, and erased before other lines and at the end.
#include "cli/progress_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace tamberlin::cli {
namespace {

using namespace std::chrono_literals;
// Return to the first column, then clear to the end of the line, so a shorter text leaves no tail
// of a longer one.
constexpr const char* kErase = "\r\033[K";

class ProgressLineTest : public ::testing::Test {
 protected:
  void TearDown() override { std::fclose(file_); }

  // The lambda reads now_ at each call, so a test moves time forward just by assigning now_ after
  // building the line. It holds a pointer to the fixture, which outlives the lines local to the
  // test bodies.
  ProgressLine::Clock clock() {
    return [this] { return std::chrono::steady_clock::time_point(1h + now_); };
  }
  // The write position after a flush is the length to read back. Reading ends at that same
  // position, so later output is appended and each call returns everything since the start, not
  // only what is new.
  std::string written() {
    std::fflush(file_);
    std::string bytes(static_cast<std::size_t>(std::ftell(file_)), '\0');
    std::rewind(file_);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file_));
    return bytes;
  }

  std::FILE* file_ = std::tmpfile();
  std::chrono::milliseconds now_{0};
};

TEST_F(ProgressLineTest, DrawsAfterAWhileAtMostTenTimesASecond) {
  ProgressLine line(file_, true, 3, clock());
  line.fileStarted();
  now_ = 400ms;
  line.bytesDone(1000);
  EXPECT_EQ(written(), "");  // a short run shows nothing

  now_ = 600ms;
  // The argument is a running total: 1536 shows as 1.5 KiB, not added to the earlier 1000. The
  // update at 650ms comes 50ms after this drawing and is held back, but its 2048 appears as 2.0
  // KiB at 700ms.
  line.bytesDone(1536);
  now_ = 650ms;
  line.bytesDone(2048);
  EXPECT_EQ(written(), std::string(kErase) + "1.5 KiB read, 0 of 3 files done");

  now_ = 700ms;
  line.fileDone();
  EXPECT_EQ(written(), std::string(kErase) + "1.5 KiB read, 0 of 3 files done" + kErase +
                           "2.0 KiB read, 1 of 3 files done");
}

TEST_F(ProgressLineTest, PrintedLinesAndTheEndEraseIt) {
  ProgressLine line(file_, true, 1, clock());
  now_ = 1s;
  line.bytesDone(10);
  line.print("a.txt + Plus  - Scan Completed");
  line.erase();  // nothing shown any more: nothing to erase

  EXPECT_EQ(written(), std::string(kErase) + "10 bytes read, 0 of 1 files done" + kErase +
                           "a.txt + Plus  - Scan Completed\n");
}

TEST_F(ProgressLineTest, WithoutATerminalOnlyWholeLinesAreWritten) {
  // With false for the terminal flag, 5s of run time and three updates draw nothing, and print()
  // writes no erase sequence.
  ProgressLine line(file_, false, 2, clock());
  now_ = 5s;
  line.fileStarted();
  line.bytesDone(1 << 20);
  line.fileDone();
  line.print("b.txt + Plus  - Access Denied");
  line.erase();

  EXPECT_EQ(written(), "b.txt + Plus  - Access Denied\n");
}

TEST(HumanSizeTest, PicksTheLargestUnitBelow1024) {
  EXPECT_EQ(humanSize(0), "0 bytes");
  EXPECT_EQ(humanSize(1023), "1023 bytes");
  EXPECT_EQ(humanSize(1024), "1.0 KiB");
  EXPECT_EQ(humanSize(5 * 1024 * 1024 + 512 * 1024), "5.5 MiB");
  // The 64-bit type is needed because 3 << 30 is 3221225472, too large for a 32-bit int.
  EXPECT_EQ(humanSize(std::uint64_t{3} << 30), "3.0 GiB");
}

}  // namespace
}  // namespace tamberlin::cli
