#pragma once
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "core/failure.h"
#include "core/scanner.h"

namespace tamberlin::testing {

// Serves a text in reads of at most the asked size; optionally fails once
// `failAfter` bytes have been served.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string bytes, std::optional<std::size_t> failAfter = std::nullopt)
      : bytes_(std::move(bytes)), failAfter_(failAfter) {}

  std::uint64_t size() override { return bytes_.size(); }

  std::size_t read(char* buffer, std::size_t capacity) override {
    std::size_t limit = bytes_.size();
    if (failAfter_) {
      if (served_ >= *failAfter_) throw Failure("Read error");
      limit = std::min(limit, *failAfter_);
    }
    const std::size_t count = std::min(capacity, limit - served_);
    std::memcpy(buffer, bytes_.data() + served_, count);
    served_ += count;
    return count;
  }

 private:
  std::string bytes_;
  std::optional<std::size_t> failAfter_;
  std::size_t served_ = 0;
};

}  // namespace tamberlin::testing
