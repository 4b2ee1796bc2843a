#pragma once
#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

#include "core/byte_source.h"
#include "core/failure.h"

namespace tamberlin::testing {

// Serves a text in reads of at most the asked size; optionally fails once
// `failAfter` bytes have been served. Made Positional, it also reads at
// offsets, as a regular file does, and then the bytes from `failAfter` on
// cannot be read: a read stops short before them and fails at them.
class MemorySource : public ByteSource {
 public:
  enum class Access { InOrder, Positional };
  explicit MemorySource(std::string bytes, std::optional<std::size_t> failAfter = std::nullopt,
                        Access access = Access::InOrder)
      : bytes_(std::move(bytes)), failAfter_(failAfter), access_(access) {}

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

  bool readsAtOffsets() const override { return access_ == Access::Positional; }

  std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t capacity) override {
    std::size_t limit = bytes_.size();
    if (failAfter_) {
      if (offset >= *failAfter_) throw Failure("Read error");
      limit = std::min(limit, *failAfter_);
    }
    if (offset >= limit) return 0;
    const std::size_t count = std::min<std::size_t>(capacity, limit - offset);
    std::memcpy(buffer, bytes_.data() + offset, count);
    return count;
  }

 private:
  std::string bytes_;
  std::optional<std::size_t> failAfter_;
  Access access_;
  std::size_t served_ = 0;
};

}  // namespace tamberlin::testing
