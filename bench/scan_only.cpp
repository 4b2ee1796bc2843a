// Scans one file with the engine alone and prints how many distinct addresses
// it holds: the scanner's speed without list building or output.
//   scan_only [--forms=modern] FILE
#include <cstdio>
#include <string>
#include <string_view>

#include "core/scan_entry.h"
#include "core/scanner.h"

int main(int argc, char** argv) {
  const bool modern = argc == 3 && std::string_view(argv[1]) == "--forms=modern";
  if (argc != 2 && !modern) {
    std::fprintf(stderr, "usage: %s [--forms=modern] FILE\n", argv[0]);
    return 2;
  }
  const char* path = argv[argc - 1];
  tamberlin::ScanOptions options;
  if (modern) options.forms = tamberlin::AddressForms::Modern;
  tamberlin::AddressBatch addList;
  tamberlin::AddressBatch removeList;
  const std::string_view result =
      tamberlin::scanEntry(tamberlin::makeAddEntry(path), addList, removeList, nullptr, options);
  if (result != tamberlin::kScanCompleted) {
    std::fprintf(stderr, "%s%.*s\n", path, static_cast<int>(result.size()), result.data());
    return 1;
  }
  std::printf("%zu\n", addList.count());
  return 0;
}
