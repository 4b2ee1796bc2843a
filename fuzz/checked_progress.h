#pragma once
// The scan's progress as the fuzz targets check it: it must climb and never
// pass the size the file started with; the target checks where it ends.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/scanner.h"

namespace tamberlin::fuzzing {

class CheckedProgress : public ScanProgress {
 public:
  void fileStarted(const std::string&, std::uint64_t size) override { size_ = size; }
  void bytesScanned(std::uint64_t done) override {
    if (done < done_ || done > size_) std::abort();
    done_ = done;
  }
  std::uint64_t done() const { return done_; }

 private:
  std::uint64_t size_ = 0;
  std::uint64_t done_ = 0;
};

}  // namespace tamberlin::fuzzing
