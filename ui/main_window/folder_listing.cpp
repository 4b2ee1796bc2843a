/*
 * Expands folder entries on a worker thread and keeps the result, or the exception, for one later
 * pickup. The ended callback is the handover: listed_ and failure_ have no lock, so takeEntries
 * must wait for it. Only the running count is read meanwhile.
 */
#include "ui/main_window/folder_listing.h"

#include <QFile>
#include <optional>
#include <utility>

#include "core/folder_walk.h"

namespace tamberlin::ui {

FolderListing::FolderListing(std::vector<std::string> entries, std::function<void()> ended)
    : ended_(std::move(ended)), walker_([this, entries = std::move(entries)](std::stop_token stop) {
        walk(std::move(stop), entries);
      }) {}

// Members are destroyed in reverse order, so walker_ joins while the fields it uses still exist.
FolderListing::~FolderListing() = default;

void FolderListing::walk(std::stop_token stop, const std::vector<std::string>& entries) {
  try {
    FolderWalk folderWalk(
        [this](std::size_t found) { found_.store(found, std::memory_order_relaxed); },
        std::move(stop));
    // Converted here too: a hundred thousand names are no work for the window's thread.
    if (const std::optional<std::vector<std::string>> expanded =
            expandFolderEntries(entries, folderWalk)) {
      listed_.reserve(static_cast<qsizetype>(expanded->size()));
      for (const std::string& entry : *expanded) {
        listed_ << QFile::decodeName(QByteArray::fromStdString(entry));
      }
    }
  } catch (...) {
    // An exception leaving the thread's function would terminate the program.
    failure_ = std::current_exception();
  }
  ended_();
}

QStringList FolderListing::takeEntries() {
  if (failure_) std::rethrow_exception(failure_);
  return std::exchange(listed_, {});
}

}  // namespace tamberlin::ui
