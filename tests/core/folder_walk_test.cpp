/*
 * Walks real trees of files, links and a pipe inside a temporary folder and compares whole path
 * lists, so order counts as much as membership. The fixture creates the files and spells the
 * expected paths, and each test builds its own tree before walking it. One check runs in a forked
 * child that sends its paths back through a pipe, because giving up root could not be undone in
 * the test process. The last test goes through expandFolderEntries, which uses a walk to put files
 * in the place of folder entries.
 */
#include "core/folder_walk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "core/scan_entry.h"
#include "tests/core/temp_folder.h"

namespace tamberlin {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;
using testing::writeBytes;
using Paths = std::vector<std::string>;

// Whoever runs the tests: root reads any folder, so the unreadable-folder check
// then runs in a child that has given up root.
constexpr uid_t kNobody = 65534;

class FolderWalkTest : public ::testing::Test {
 protected:
  std::string make(const std::string& relative, const std::string& bytes = "x") {
    const fs::path path = fs::path(folder_.path()) / relative;
    fs::create_directories(path.parent_path());
    writeBytes(path.string(), bytes);
    return path.string();
  }
  // Also spells names that are never created, such as "missing" and "gone".
  std::string at(const std::string& relative) const { return folder_.file(relative); }

  TempFolder folder_;
};

TEST_F(FolderWalkTest, ListsEveryFileBelowInByteOrderOfTheFullPath) {
  for (const char* name : {"b", "a.txt", "a/b", "a/c/d", "A", "z/\xc3\xa9", "z/e", "a-b"}) {
    make(name);
  }
  // Folders without files add neither a path nor a count: eight files, eight reports.
  fs::create_directories(at("empty/inner"));
  std::vector<std::size_t> counts;
  FolderWalk walk([&](std::size_t found) { counts.push_back(found); });

  const std::optional<Paths> paths = walk.pathsBelow(folder_.path());

  // '-' < '.' < '/' < 'A' < 'b' and the byte 0xC3 after every ASCII letter.
  ASSERT_TRUE(paths);
  // Sorting each folder's names and descending at once would put a/b ahead of a-b, because the
  // name "a" is the shortest. Comparing full paths sets '/' against '-' instead.
  EXPECT_EQ(*paths, (Paths{at("A"), at("a-b"), at("a.txt"), at("a/b"), at("a/c/d"), at("b"),
                           at("z/e"), at("z/\xc3\xa9")}));
  EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(FolderWalkTest, FollowsLinksToFilesButNotToFolders) {
  const std::string target = make("real/page.html");
  make("outside/far.txt");
  fs::create_symlink(target, at("real/link.html"));
  fs::create_directory_symlink(at("outside"), at("real/folder-link"));
  // A walk that followed this link would enter "real" again from inside itself, over and over.
  fs::create_directory_symlink(at("real"), at("real/loop"));
  fs::create_symlink(at("missing"), at("real/dangling"));
  // Opening a pipe to read waits for a writer, and none ever comes here.
  ASSERT_EQ(::mkfifo(at("real/pipe").c_str(), 0600), 0);
  FolderWalk walk;

  // The linked file appears under the link's own path, not its target's.
  EXPECT_EQ(walk.pathsBelow(at("real")), (Paths{at("real/link.html"), at("real/page.html")}));
  // A link named on its own is the folder the user meant.
  EXPECT_EQ(walk.pathsBelow(at("real/folder-link")), (Paths{at("real/folder-link/far.txt")}));
}

TEST_F(FolderWalkTest, PathsKeepTheFolderAsGiven) {
  make("sub/file.txt");
  FolderWalk walk;
  EXPECT_EQ(walk.pathsBelow(folder_.path() + "/sub/"), (Paths{folder_.path() + "/sub/file.txt"}));
  EXPECT_EQ(walk.pathsBelow(folder_.path() + "/./sub"),
            (Paths{folder_.path() + "/./sub/file.txt"}));
}

TEST_F(FolderWalkTest, StopsWhenAskedAndAnswersNothing) {
  for (int i = 0; i < 50; ++i) make("f" + std::to_string(i));
  std::stop_source stop;
  std::size_t seen = 0;
  FolderWalk walk(
      [&](std::size_t found) {
        seen = found;
        // Asking from inside the callback pins the stop to the third file, with no dependence on
        // timing.
        if (found == 3) stop.request_stop();
      },
      stop.get_token());
  // A stopped walk gives no partial list, although three files were already counted.
  EXPECT_EQ(walk.pathsBelow(folder_.path()), std::nullopt);
  EXPECT_EQ(seen, 3u);
}

// The walk below `folder`, run as a user whom permissions bind; answers the
// paths, one per line.
std::string walkAsUnprivileged(const std::string& folder) {
  int pipeEnds[2];
  // Failures come back as ordinary text, so the caller's comparison fails and shows the reason.
  if (::pipe(pipeEnds) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeEnds[0]);
    // The group goes first: once the user is no longer root, the process may not change its group.
    // _exit skips the exit handlers and stream buffers copied from the test process.
    if (::geteuid() == 0 && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
    FolderWalk walk;
    const std::optional<Paths> paths = walk.pathsBelow(folder);
    std::string lines;
    for (const std::string& path : paths.value()) lines += path + "\n";
    const bool written =
        ::write(pipeEnds[1], lines.data(), lines.size()) == static_cast<ssize_t>(lines.size());
    ::_exit(written ? 0 : 3);
  }
  ::close(pipeEnds[1]);
  std::string out;
  char buffer[4096];
  // Ends when the child's write end closes, which works because the parent has closed its own
  // copy. Reading comes before waitpid so that a child with a full pipe is not waited for while it
  // waits for a reader.
  for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    out.append(buffer, got);
  ::close(pipeEnds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? out : "child failed";
}

TEST_F(FolderWalkTest, UnreadableFolderIsListedItselfAndTheRestGoesOn) {
  make("before.txt");
  make("locked/secret.txt");
  make("next/after.txt");
  fs::permissions(at("locked"), fs::perms::none);
  // The folder must be reachable for the unprivileged child.
  fs::permissions(folder_.path(),
                  fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);

  const std::string listed = walkAsUnprivileged(folder_.path());

  // Restored ahead of the check, so the folder can be entered and emptied again even if the check
  // fails.
  fs::permissions(at("locked"), fs::perms::owner_all);
  EXPECT_EQ(listed, at("before.txt") + "\n" + at("locked") + "\n" + at("next/after.txt") + "\n");
}

TEST_F(FolderWalkTest, FolderEntriesGiveWayToTheirFilesWithTheirMark) {
  make("pages/b.html");
  make("pages/a.html");
  make("spam/s.txt");
  const std::string single = make("single.txt");
  fs::create_directory(at("empty"));
  FolderWalk walk;

  const auto entries = expandFolderEntries(
      {makeAddEntry(single), makeAddEntry(at("pages")), makeRemoveEntry(at("spam")),
       makeAddEntry(at("empty")), makeAddEntry(at("gone"))},
      walk);

  // Each folder's files stand where its entry stood and carry its add or remove mark. The empty
  // folder leaves nothing, while "gone", which is no folder on disk, stays as it was.
  EXPECT_EQ(entries, (Paths{makeAddEntry(single), makeAddEntry(at("pages/a.html")),
                            makeAddEntry(at("pages/b.html")), makeRemoveEntry(at("spam/s.txt")),
                            makeAddEntry(at("gone"))}));
}

}  // namespace
}  // namespace tamberlin
