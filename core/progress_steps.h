#pragma once
// Tells a scan's progress every read and every position at which the
// whole-number percentage of the size changes, so a gauge that redraws on
// change misses none.
#include <cstdint>

#include "core/scanner.h"

namespace tamberlin {

class ProgressSteps {
 public:
  ProgressSteps(ScanProgress* progress, std::uint64_t size);

  // `done` bytes have been examined, at the end of a read.
  void advanceTo(std::uint64_t done);
  // The end of the file: told only when the last read did not already say it.
  void finish(std::uint64_t done);

 private:
  // The first position past `done` with a higher percentage; 0 beyond 100%.
  std::uint64_t stepAfter(std::uint64_t done) const;

  ScanProgress* progress_;
  std::uint64_t size_;
  std::uint64_t next_ = 0;
  std::uint64_t last_ = 0;
};

}  // namespace tamberlin
