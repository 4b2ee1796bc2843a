#include "cli/merge_command.h"

#include <string>
#include <vector>

#include "cli/error_line.h"
#include "cli/harvest_command.h"
#include "cli/output.h"
#include "core/collation.h"
#include "core/failure.h"
#include "core/scan_entry.h"
#include "core/sorted_list_merge.h"

namespace tamberlin::cli {

int mergeMain(const Options& options) {
  std::vector<std::string> lists;
  for (const std::string& entry : options.entries) lists.push_back(entryPath(entry));
  const Collation collation = Collation::fromEnvironment(options.forms);
  try {
    // What went to standard output or a device cannot be taken back, so every
    // list is checked before anything is written.
    for (const std::string& list : lists) checkSortedList(list, collation);
    writeOutput([&](const AddressTaker& take) { mergeSortedLists(lists, collation, take); },
                options);
  } catch (const UnusableList& unusable) {
    printError(unusable.what());
    return kExitUsage;
  } catch (const Failure& failure) {
    printError(pathAndReason(failure));
    return kExitCannotWrite;
  }
  return kExitAllScanned;
}

}  // namespace tamberlin::cli
