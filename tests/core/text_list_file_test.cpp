/*
 * Checks how text lists are written and read on a real file system. Most tests write into a
 * TempFolder, then compare the bytes of the file and the names in the folder, so that a leftover
 * temporary file is noticed as well as wrong content. Failures are turned into strings by
 * failureText and failureReason, which lets success and failure be compared in the same way. A
 * file size limit and the full device bring about write errors on demand. Two tests rely on
 * permission bits and are skipped for root, whom those bits do not stop.
 */
#include "core/text_list_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "core/failure.h"
#include "tests/core/file_size_limit.h"
#include "tests/core/temp_folder.h"

namespace tamberlin {
namespace {

namespace fs = std::filesystem;
using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// Catches Failure and nothing else; any other exception goes on to the test framework and fails
// the test. The fixed text for success makes an action that wrongly succeeds show up as a plain
// mismatch.
std::string failureText(const std::function<void()>& action) {
  try {
    action();
  } catch (const Failure& failure) {
    return failure.what();
  }
  return "(no failure)";
}

// What the command line says of the failure: the path and the system's reason.
std::string failureReason(const std::function<void()>& action) {
  try {
    action();
  } catch (const Failure& failure) {
    return pathAndReason(failure);
  }
  return "(no failure)";
}

// Follows symbolic links, so for a link these are the bits of its target.
fs::perms permsOf(const std::string& path) { return fs::status(path).permissions(); }

TEST(WriteTextListFile, EveryLineEndsInCrLfWithNothingElse) {
  struct Case {
    std::vector<std::string> lines;
    std::string bytes;
  };
  // No lines give an empty file, and an empty line gives a bare CR LF. The byte \xe9 is not valid
  // UTF-8 here and must come through unchanged, so no conversion of encodings may take place.
  const Case cases[] = {
      {{}, ""},
      {{"http://a.com"}, "http://a.com\r\n"},
      {{"a", "", "b"}, "a\r\n\r\nb\r\n"},
      {{"\xe9t\xe9", "x\ty"}, "\xe9t\xe9\r\nx\ty\r\n"},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    // The name is the same in all rounds, so from the second round on the write replaces an
    // existing file.
    const std::string path = folder.file("list.txt");
    writeTextListFile(path, c.lines);
    EXPECT_EQ(readBytes(path), c.bytes);
    EXPECT_EQ(folder.names(), std::vector<std::string>{"list.txt"});
  }
}

TEST(WriteTextListFile, ReplacesTheWholeFileAndKeepsItsPermissionBits) {
  TempFolder folder;
  const std::string path = folder.file("old.txt");
  // Longer than the new content, so that a tail left by a write without truncation would be seen.
  writeBytes(path, "a much longer earlier content\r\nsecond\r\n");
  // These bits are 0640, which differs from the usual 0644 of a new file; a replacement that did
  // not take over the old bits would be noticed.
  fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  writeTextListFile(path, {"new"});
  EXPECT_EQ(readBytes(path), "new\r\n");
  EXPECT_EQ(permsOf(path), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"old.txt"});
}

TEST(WriteTextListFile, NewFileGetsTheUsualModeForNewFiles) {
  TempFolder folder;
  // The mask belongs to the whole process. Setting it makes the result independent of the
  // environment: 0666 without 022 is 0644. The old mask is put back before the check, so a failing
  // check cannot leave it changed.
  const mode_t mask = ::umask(022);
  writeTextListFile(folder.file("new.txt"), {"x"});
  ::umask(mask);
  EXPECT_EQ(permsOf(folder.file("new.txt")), static_cast<fs::perms>(0644));
}

TEST(WriteTextListFile, ThroughASymbolicLinkTheLinkStaysAndItsTargetChanges) {
  TempFolder folder;
  writeBytes(folder.file("target.txt"), "old\r\n");
  fs::create_symlink(folder.file("target.txt"), folder.file("link.txt"));
  writeTextListFile(folder.file("link.txt"), {"new"});
  // is_symlink looks at the link itself. Had the write replaced the name, a regular file would
  // stand here and the target would still hold the old text.
  EXPECT_TRUE(fs::is_symlink(folder.file("link.txt")));
  EXPECT_EQ(readBytes(folder.file("target.txt")), "new\r\n");
  EXPECT_EQ(folder.names(), (std::vector<std::string>{"link.txt", "target.txt"}));
}

TEST(WriteTextListFile, PathThatCannotBeCreatedNamesThePath) {
  TempFolder folder;
  fs::create_directory(folder.file("sub"));
  const std::string cases[] = {
      folder.file("missing/list.txt"),
      folder.file("sub"),  // a folder is not a file
      "",
  };
  // Paired with the paths above by index.
  const char* const reasons[] = {"No such file or directory", "Is a directory",
                                 "No such file or directory"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const std::string& path = cases[i];
    // The write is attempted twice for each path, once for the message and once for the reason, so
    // the first failure must not change what the second one meets.
    EXPECT_EQ(failureText([&] { writeTextListFile(path, {"x"}); }), "Cannot create file " + path);
    EXPECT_EQ(failureReason([&] { writeTextListFile(path, {"x"}); }), path + ": " + reasons[i]);
  }
  // The folder named as a target must survive, and no staged copy may be left beside it or in it.
  EXPECT_EQ(folder.names(), std::vector<std::string>{"sub"});
  EXPECT_TRUE(fs::is_empty(folder.file("sub")));
}

TEST(WriteTextListFile, WriteErrorOnADeviceIsReported) {
  // Each write to this Linux device fails with ENOSPC, which stands for a full disk without
  // filling one.
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  // Devices are written where they are (there is no folder to stage a copy
  // in), which is also why the error of a full medium shows here.
  EXPECT_EQ(failureText([] { writeTextListFile("/dev/full", {"x"}); }), "Stream write error");
  EXPECT_EQ(failureReason([] { writeTextListFile("/dev/full", {"x"}); }),
            "/dev/full: No space left on device");
  // A device that accepts data shows that devices as such are not refused.
  EXPECT_EQ(failureText([] { writeTextListFile("/dev/null", {"x"}); }), "(no failure)");
}

// The failure `action` meets with the file size limit at `bytes`.
std::string underFileSizeLimit(rlim_t bytes, const std::function<void()>& action) {
  return failureText([&] {
    // Lives inside the lambda, so unwinding destroys it before failureText returns and the checks
    // that follow run outside its scope.
    const testing::FileSizeLimit limit(bytes);
    action();
  });
}

// A line takes 12 bytes and CR LF, so the list comes to 1400 bytes, far above the limit of 64 used
// below.
const std::vector<std::string> kHundredLines(100, "http://x.com");

// A write that fails part-way leaves the earlier file exactly as it was and no
// temporary file behind.
TEST(WriteTextListFile, FailedWriteKeepsTheOldFile) {
  TempFolder folder;
  const std::string path = folder.file("keep.txt");
  writeBytes(path, "precious\r\n");
  EXPECT_EQ(underFileSizeLimit(64, [&] { writeTextListFile(path, kHundredLines); }),
            "Stream write error");
  // The helper above returns the message alone, so the limit is set by hand here to get at the
  // system's reason.
  EXPECT_EQ(failureReason([&] {
              const testing::FileSizeLimit limit(64);
              writeTextListFile(path, kHundredLines);
            }),
            path + ": File too large");
  EXPECT_EQ(readBytes(path), "precious\r\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"keep.txt"});
}

// Content made piece by piece goes out through a buffer of a megabyte: pieces
// that fill it exactly, straddle it or outgrow it all arrive whole and in order.
TEST(WriteTextListContent, PiecesOfAnySizeArriveWholeAndInOrder) {
  // The first two pieces add up to exactly one megabyte. After the next 2 bytes, a piece of a full
  // megabyte cannot fit in what remains, and the one of three megabytes is larger than the whole
  // buffer. The empty piece must add nothing.
  const std::size_t sizes[] = {1, (1 << 20) - 1, 2, 1 << 20, 3 << 20, 7, (1 << 20) + 1, 0, 5};
  std::string expected;
  const ContentProducer produce = [&](ContentWriter& out) {
    // Each piece gets the next letter, 'a' to 'i', so a lost, repeated or swapped piece changes
    // the result even where the total length would agree.
    char fill = 'a';
    for (const std::size_t size : sizes) {
      const std::string piece(size, fill++);
      out.append(piece);
    }
  };
  char fill = 'a';
  for (const std::size_t size : sizes) expected += std::string(size, fill++);
  TempFolder folder;
  const std::string path = folder.file("big.txt");
  writeTextListContent(path, produce);
  EXPECT_EQ(readBytes(path), expected);
  EXPECT_EQ(folder.names(), std::vector<std::string>{"big.txt"});
}

// A producer that fails part-way (here: runs out of memory, after enough for
// the file to be syncing already) leaves the earlier file as it was and no
// temporary file behind, as a failed write does.
TEST(WriteTextListContent, AProducerThatThrowsKeepsTheOldFile) {
  TempFolder folder;
  const std::string path = folder.file("keep.txt");
  writeBytes(path, "precious\r\n");
  const ContentProducer failing = [](ContentWriter& out) {
    out.append(std::string(9 << 20, 'x'));
    throw std::bad_alloc();
  };
  // The exception of the producer must arrive with its own type, not turned into a Failure, after
  // the staged file has been cleaned up.
  EXPECT_THROW(writeTextListContent(path, failing), std::bad_alloc);
  EXPECT_EQ(readBytes(path), "precious\r\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"keep.txt"});
  // A failed write of a piece larger than the buffer is reported too.
  EXPECT_EQ(underFileSizeLimit(1 << 20,
                               [&] {
                                 writeTextListContent(path, [](ContentWriter& out) {
                                   // Three megabytes against a limit of one, so the write fails
                                   // within this single piece.
                                   out.append(std::string(3 << 20, 'y'));
                                 });
                               }),
            "Stream write error");
  EXPECT_EQ(readBytes(path), "precious\r\n");
  EXPECT_EQ(folder.names(), std::vector<std::string>{"keep.txt"});
}

TEST(WriteNewTextListFile, FailedWriteLeavesNoTornFile) {
  TempFolder folder;
  const std::string path = folder.file("File1.txt");
  EXPECT_EQ(underFileSizeLimit(64, [&] { writeNewTextListFile(path, kHundredLines); }),
            "Stream write error");
  // There was no earlier file to preserve, so the partly written one has to disappear entirely;
  // otherwise its name would count as taken at the next attempt.
  EXPECT_TRUE(folder.names().empty());
}

TEST(WriteTextListFile, ReadOnlyFileIsRefusedAndKept) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
  TempFolder folder;
  const std::string path = folder.file("ro.txt");
  writeBytes(path, "old\r\n");
  // Replacing a file by renaming needs rights on the folder only, and would succeed here. The test
  // requires that the file's own write permission is respected too.
  fs::permissions(path, fs::perms::owner_read);
  EXPECT_EQ(failureText([&] { writeTextListFile(path, {"x"}); }), "Cannot create file " + path);
  EXPECT_EQ(readBytes(path), "old\r\n");
}

TEST(WriteTextListFile, WritableFileInAFolderClosedForNewFilesIsStillReplaced) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may create files in any folder";
  TempFolder folder;
  fs::create_directory(folder.file("closed"));
  const std::string path = folder.file("closed/list.txt");
  writeBytes(path, "old content\r\n");
  // Without write permission on the folder no staged copy can be created in it, but the file
  // itself may still be written. So the new content has to go into the existing file, while a name
  // that does not exist yet must fail.
  fs::permissions(folder.file("closed"), fs::perms::owner_read | fs::perms::owner_exec);
  writeTextListFile(path, {"new"});
  EXPECT_EQ(readBytes(path), "new\r\n");
  EXPECT_EQ(failureText([&] { writeTextListFile(folder.file("closed/other.txt"), {"x"}); }),
            "Cannot create file " + folder.file("closed/other.txt"));
}

TEST(WriteNewTextListFile, CreatesOnlyWhenTheNameIsFree) {
  TempFolder folder;
  EXPECT_TRUE(writeNewTextListFile(folder.file("File1.txt"), {"a", "b"}));
  EXPECT_EQ(readBytes(folder.file("File1.txt")), "a\r\nb\r\n");
  // A name in use is an ordinary answer, false, and not a Failure; the caller can go on to another
  // name.
  EXPECT_FALSE(writeNewTextListFile(folder.file("File1.txt"), {"c"}));
  EXPECT_EQ(readBytes(folder.file("File1.txt")), "a\r\nb\r\n");
  // The link takes up the name although exists() would deny it, since its target is missing.
  // Creating the file through the link would produce "nowhere", which the check below rules out.
  fs::create_symlink(folder.file("nowhere"), folder.file("dangling.txt"));
  EXPECT_FALSE(writeNewTextListFile(folder.file("dangling.txt"), {"c"}));
  EXPECT_FALSE(fs::exists(folder.file("nowhere")));
  const std::string missing = folder.file("missing/File1.txt");
  // A missing folder is not a name in use, so it throws and does not return false.
  EXPECT_EQ(failureText([&] { writeNewTextListFile(missing, {"x"}); }),
            "Cannot create file " + missing);
}

TEST(ReadTextListFile, EachNonEmptyLineAsItStands) {
  struct Case {
    std::string bytes;
    std::vector<std::string> lines;
  };
  // A line ends at LF, with a CR before it dropped; a CR elsewhere belongs to the line. Spaces are
  // kept, empty lines are left out, and a last line without an ending still counts.
  const Case cases[] = {
      {"", {}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\r\n\r\n\nb\n", {"a", "b"}},
      {" http://x.com \r\n", {" http://x.com "}},
      {"a\rb\n", {"a\rb"}},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    writeBytes(folder.file("in.txt"), c.bytes);
    EXPECT_EQ(readTextListFile(folder.file("in.txt")), c.lines);
  }
  const std::string missing = folder.file("none.txt");
  EXPECT_EQ(failureText([&] { readTextListFile(missing); }), "Cannot open file " + missing);
  EXPECT_EQ(failureReason([&] { readTextListFile(missing); }),
            missing + ": No such file or directory");
  // A folder can be opened for reading on Linux, so here the error may come from the read and not
  // from the open; the reason is the same to the user.
  EXPECT_EQ(failureReason([&] { readTextListFile(folder.path()); }),
            folder.path() + ": Is a directory");
}

}  // namespace
}  // namespace tamberlin
