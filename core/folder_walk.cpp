/*
 * Replaces folder entries by entries for the files below them, using a list of pending folders
 * instead of recursion. expandFolderEntries hands each folder to pathsBelow, which takes folders
 * off that list while listFolder adds files to the result and subfolders to the list. The order of
 * visits does not show, because the paths are sorted at the end. A stop request discards the
 * partial result.
 */
#include "core/folder_walk.h"

#include <algorithm>
#include <utility>

#include "core/scan_entry.h"

namespace tamberlin {
namespace fs = std::filesystem;

bool isFolder(const std::string& path) {
  std::error_code unknown;
  // With an error code the test does not throw: a path that cannot be examined answers false, so
  // its entry stays unexpanded.
  return fs::is_directory(path, unknown);
}

FolderWalk::FolderWalk(FoundCount onFound, std::stop_token stop)
    : onFound_(std::move(onFound)), stop_(std::move(stop)) {}

std::optional<std::vector<std::string>> FolderWalk::pathsBelow(const std::string& folder) {
  std::vector<std::string> found;
  std::vector<fs::path> pending{fs::path(folder)};
  while (!pending.empty()) {
    if (stop_.stop_requested()) return std::nullopt;
    const fs::path current = std::move(pending.back());
    pending.pop_back();
    listFolder(current, found, pending);
  }
  // listFolder also returns early on a stop, perhaps with nothing pending, so a partial list must
  // be caught here.
  if (stop_.stop_requested()) return std::nullopt;
  // std::string compares as unsigned bytes, so "a.txt" comes before "a/b".
  std::sort(found.begin(), found.end());
  return found;
}

void FolderWalk::listFolder(const fs::path& folder, std::vector<std::string>& found,
                            std::vector<fs::path>& pending) {
  std::error_code error;
  fs::directory_iterator it(folder, error);
  for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
    if (stop_.stop_requested()) return;
    const fs::directory_entry& entry = *it;
    std::error_code typeUnknown;
    // Tested before is_directory, which follows links and would queue a linked folder.
    if (entry.is_symlink(typeUnknown)) {
      // Only the link's target decides, and a link to a folder is not entered.
      if (fs::is_regular_file(entry.status(typeUnknown))) add(entry.path().string(), found);
    } else if (entry.is_directory(typeUnknown)) {
      pending.push_back(entry.path());
    } else if (entry.is_regular_file(typeUnknown)) {
      add(entry.path().string(), found);
    }
  }
  // Whatever could not be listed is queued as the folder itself, which the scan
  // then reports as not readable.
  if (error) add(folder.string(), found);
}

void FolderWalk::add(std::string path, std::vector<std::string>& found) {
  found.push_back(std::move(path));
  // Not reset between folders: after folders of 3 and 2 files the count reads 5.
  ++foundSoFar_;
  if (onFound_) onFound_(foundSoFar_);
}

std::optional<std::vector<std::string>> expandFolderEntries(const std::vector<std::string>& entries,
                                                            FolderWalk& walk) {
  std::vector<std::string> expanded;
  for (const std::string& entry : entries) {
    const std::string path = entryPath(entry);
    if (!isFolder(path)) {
      expanded.push_back(entry);
      continue;
    }
    const std::optional<std::vector<std::string>> paths = walk.pathsBelow(path);
    if (!paths) return std::nullopt;
    const bool remove = isRemoveEntry(entry);
    // A folder without files adds nothing, so its entry disappears.
    for (const std::string& file : *paths) {
      expanded.push_back(remove ? makeRemoveEntry(file) : makeAddEntry(file));
    }
  }
  return expanded;
}

}  // namespace tamberlin
