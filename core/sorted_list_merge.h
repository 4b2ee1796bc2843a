#pragma once
// Merges text lists that are each in the list's order (as the harvester writes
// them) into one, reading each a little at a time: memory stays flat however
// long the lists are. Entries come out in order, and of entries equal without
// regard to case only the first is kept, the one of the earliest list (within
// a list, of the earliest line): what adding the lists one after another to a
// sorted string list keeps.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/collation.h"

namespace tamberlin {

// A list the merge cannot use. The text names the file, as the command line
// shows it: "PATH: REASON" when it cannot be read, "PATH:LINE: ..." for the
// first line that sorts before the one above it.
class UnusableList : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Hands every entry of the merged list to `take`, in order. Throws
// UnusableList when a list cannot be read or is not in order, after `take`
// has had the entries that come before that point.
void mergeSortedLists(const std::vector<std::string>& paths, const Collation& collation,
                      const std::function<void(std::string_view)>& take);

// Reads the list through; throws UnusableList as mergeSortedLists would.
void checkSortedList(const std::string& path, const Collation& collation);

}  // namespace tamberlin
