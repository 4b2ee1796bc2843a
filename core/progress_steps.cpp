#include "core/progress_steps.h"

namespace tamberlin {
namespace {

constexpr std::uint64_t kNarrowSizes = UINT64_MAX / 101;

}  // namespace

ProgressSteps::ProgressSteps(ScanProgress* progress, std::uint64_t size)
    : progress_(progress), size_(size) {
  next_ = stepAfter(0);
}

void ProgressSteps::advanceTo(std::uint64_t done) {
  if (progress_ == nullptr) return;
  while (next_ != 0 && next_ < done) {
    progress_->bytesScanned(next_);
    next_ = stepAfter(next_);
  }
  if (next_ == done) next_ = stepAfter(done);
  progress_->bytesScanned(done);
  last_ = done;
}

void ProgressSteps::finish(std::uint64_t done) {
  if (progress_ != nullptr && done != last_) advanceTo(done);
}

std::uint64_t ProgressSteps::stepAfter(std::uint64_t done) const {
  if (size_ == 0 || done >= size_) return 0;
  // A hundred times any size below a petabyte fits in 64 bits, and a 64-bit
  // division is many times quicker than a 128-bit one: every small file of a
  // run takes up to a hundred steps.
  if (size_ <= kNarrowSizes) {
    const std::uint64_t percent = done * 100 / size_;
    return ((percent + 1) * size_ + 99) / 100;
  }
  using Wide = unsigned __int128;
  const Wide percent = Wide{done} * 100 / size_;
  const Wide reached = (percent + 1) * size_;
  return static_cast<std::uint64_t>((reached + 99) / 100);
}

}  // namespace tamberlin
