#pragma once
// The walk below dropped folders, on a thread of its own: a folder may hold a
// hundred thousand files, and the window must go on painting the count found
// so far meanwhile. Every folder among the entries gives way, where it stands,
// to one entry per file below it with the folder's mark, in the order and by
// the rules of the command line's --recursive (FolderWalk).
#include <QStringList>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace tamberlin::ui {

class FolderListing {
 public:
  // Starts the walk over `entries` (path and mark each, in the file system's
  // bytes); `ended` is called on the walking thread once it is over.
  FolderListing(std::vector<std::string> entries, std::function<void()> ended);
  // Stops a walk still under way and waits for its thread.
  ~FolderListing();
  FolderListing(const FolderListing&) = delete;
  FolderListing& operator=(const FolderListing&) = delete;

  // Files found so far; asked from any thread.
  std::size_t foundSoFar() const { return found_.load(std::memory_order_relaxed); }
  // Once ended: the entries as the file scan list shows them. Throws what the
  // walk failed with.
  QStringList takeEntries();

 private:
  void walk(std::stop_token stop, const std::vector<std::string>& entries);

  std::atomic<std::size_t> found_{0};
  QStringList listed_;
  std::exception_ptr failure_;
  std::function<void()> ended_;
  std::jthread walker_;  // last: it starts once everything above is ready
};

}  // namespace tamberlin::ui
