#include "core/background_sync.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "tests/core/temp_folder.h"

namespace tamberlin {
namespace {

using testing::readBytes;
using testing::TempFolder;

// A descriptor no sync applies to (a pipe) shows where errors go: a sync asked
// for reports its failure at finish(), since the caller's own sync would not
// hear of it again; nothing asked for, nothing is tried.
TEST(BackgroundSync, AFailedSyncIsReportedAtTheEndAndNoneIsTriedUnasked) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  {
    BackgroundSync unasked(ends[1]);
    EXPECT_EQ(unasked.finish(), 0);
  }
  {
    BackgroundSync asked(ends[1]);
    asked.request();
    asked.request();
    EXPECT_EQ(asked.finish(), EINVAL);
    asked.request();  // too late: nothing more is tried
    EXPECT_EQ(asked.finish(), EINVAL);
  }
  ::close(ends[0]);
  ::close(ends[1]);
}

TEST(BackgroundSync, SyncsAskedForWhileWritingLeaveTheFileWhole) {
  TempFolder folder;
  const std::string path = folder.file("synced.txt");
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0);
  std::string expected;
  {
    BackgroundSync sync(fd);
    for (char fill = 'a'; fill <= 'z'; ++fill) {
      const std::string piece(4096, fill);
      ASSERT_EQ(::write(fd, piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
      expected += piece;
      sync.request();
    }
    EXPECT_EQ(sync.finish(), 0);
  }
  ::close(fd);
  EXPECT_EQ(readBytes(path), expected);
}

}  // namespace
}  // namespace tamberlin
