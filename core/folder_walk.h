#pragma once
// Lists the files below a folder so that each can be queued as an entry of its
// own: every regular file at any depth, in byte order of the full path. Symbolic
// links to folders are not followed (a link cycle would never end, and a link out
// of the folder would harvest files the user did not point at); a link to a file
// is listed like the file it names. A folder below that cannot be read is listed
// itself, so that its scan answers " - Access Denied" instead of its files going
// missing unseen. Runs on any thread: the window walks on a worker and shows the
// count found so far.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace tamberlin {

// True when `path` names a folder, also through a symbolic link.
bool isFolder(const std::string& path);

class FolderWalk {
 public:
  // Told the number of paths found so far by this walk, after each one, on the
  // walking thread; keep it cheap.
  using FoundCount = std::function<void(std::size_t found)>;

  explicit FolderWalk(FoundCount onFound = {}, std::stop_token stop = {});

  // The paths below `folder`, each starting with `folder` as given; nullopt once
  // a stop was requested.
  std::optional<std::vector<std::string>> pathsBelow(const std::string& folder);

 private:
  // Lists what one folder holds: files into `found`, folders into `pending`.
  void listFolder(const std::filesystem::path& folder, std::vector<std::string>& found,
                  std::vector<std::filesystem::path>& pending);
  void add(std::string path, std::vector<std::string>& found);

  FoundCount onFound_;
  std::stop_token stop_;
  std::size_t foundSoFar_ = 0;
};

// The entries with every entry whose path is a folder replaced, where it stood,
// by one entry per file below it with the folder's mark; nullopt once a stop
// was requested.
std::optional<std::vector<std::string>> expandFolderEntries(const std::vector<std::string>& entries,
                                                            FolderWalk& walk);

}  // namespace tamberlin
