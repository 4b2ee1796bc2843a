// Scans one file with the engine alone, as a scan run reads it (in parts side
// by side when it is big), and prints how many distinct addresses it holds:
// the scanner's speed without list building or output.
//   scan_only [--forms=modern] FILE
#include <cstdio>
#include <string>
#include <string_view>

#include "core/address_batch.h"
#include "core/file_scans.h"

int main(int argc, char** argv) {
  const bool modern = argc == 3 && std::string_view(argv[1]) == "--forms=modern";
  if (argc != 2 && !modern) {
    std::fprintf(stderr, "usage: %s [--forms=modern] FILE\n", argv[0]);
    return 2;
  }
  const char* path = argv[argc - 1];
  tamberlin::ScanOptions options;
  if (modern) options.forms = tamberlin::AddressForms::Modern;
  tamberlin::AddressBatch found;
  tamberlin::FileScans scans({path}, options);
  if (scans.scanNext(found, nullptr) != tamberlin::ScanOutcome::Completed) {
    std::fprintf(stderr, "%s - Access Denied\n", path);
    return 1;
  }
  std::printf("%zu\n", found.count());
  return 0;
}
