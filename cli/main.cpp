#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/harvest_command.h"

namespace {

constexpr const char* kTunablesVariable = "GLIBC_TUNABLES";
// Asks the C library to back its heap with transparent huge pages, and to keep
// the memory a run frees (blocks up to 32 MiB come from the heap, and its top
// is never handed back): the next large buffer then reuses pages already
// cleared, where a fresh mapping costs the kernel a clearing of every page.
constexpr const char* kHugePageHeap =
    "glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432:"
    "glibc.malloc.trim_threshold=4294967295";

// A harvest of millions of distinct addresses holds each in its own heap block,
// and with 4 KiB pages its time goes mostly to page faults and address
// translation misses; huge pages halve the whole run. The library reads the
// setting only at start-up, so the program starts itself once more with it.
// Settings the user made are left alone, and when the new start fails the run
// simply goes on with ordinary pages. Nor is it done under a preloaded tool (a
// memory checker's preload refuses a start it did not make itself).
void restartWithHugePageHeap(char** argv) {
  if (std::getenv(kTunablesVariable) != nullptr || std::getenv("LD_PRELOAD") != nullptr) return;
  if (::setenv(kTunablesVariable, kHugePageHeap, 1) != 0) return;
  ::execv("/proc/self/exe", argv);
  ::unsetenv(kTunablesVariable);
}

}  // namespace

int main(int argc, char** argv) {
  restartWithHugePageHeap(argv);
  return tamberlin::cli::harvestMain(std::vector<std::string>(argv + 1, argv + argc));
}
