/*
 * Builds scan entries by appending a mark and reads them back by text alone; isRemoveEntry and
 * entryPath look only at the end, so they need an entry without its result.
 */
#include "core/scan_entry.h"

#include <algorithm>

namespace tamberlin {
namespace {

constexpr std::size_t kMarkLength = 8;
static_assert(kAddMark.size() == kMarkLength && kRemoveMark.size() == kMarkLength);

}  // namespace

bool isRemoveEntry(std::string_view entry) { return entry.ends_with(kRemoveMark); }

std::string entryPath(std::string_view entry) {
  // The min keeps an entry shorter than the mark from wrapping the unsigned subtraction.
  return std::string(entry.substr(0, entry.size() - std::min(entry.size(), kMarkLength)));
}

bool isFinishedEntry(std::string_view entry) {
  return entry.find(kScanCompleted) != std::string_view::npos ||
         entry.find(kAccessDenied) != std::string_view::npos;
}

std::string makeAddEntry(std::string_view path) {
  return std::string(path) + std::string(kAddMark);
}

std::string makeRemoveEntry(std::string_view path) {
  return std::string(path) + std::string(kRemoveMark);
}

}  // namespace tamberlin
