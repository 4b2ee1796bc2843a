// Scans one file with the engine alone, as a scan run reads it (in parts side
// by side when it is big), and prints how many distinct addresses it holds:
// the scanner's speed without list building or output.
#include <cstdio>
#include <string>

#include "core/address_batch.h"
#include "core/file_scans.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  tamberlin::AddressBatch found;
  tamberlin::FileScans scans({argv[1]}, tamberlin::ScanOptions{});
  if (scans.scanNext(found, nullptr) != tamberlin::ScanOutcome::Completed) {
    std::fprintf(stderr, "%s - Access Denied\n", argv[1]);
    return 1;
  }
  std::printf("%zu\n", found.count());
  return 0;
}
