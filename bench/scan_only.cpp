// Scans one file with the engine alone and prints how many distinct addresses
// it holds: the scanner's speed without list building or output.
#include <cstdio>
#include <string>

#include "core/scan_entry.h"
#include "core/scanner.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  tamberlin::AddressBatch addList;
  tamberlin::AddressBatch removeList;
  const std::string_view result =
      tamberlin::scanEntry(tamberlin::makeAddEntry(argv[1]), addList, removeList, nullptr);
  if (result != tamberlin::kScanCompleted) {
    std::fprintf(stderr, "%s%.*s\n", argv[1], static_cast<int>(result.size()), result.data());
    return 1;
  }
  std::printf("%zu\n", addList.count());
  return 0;
}
