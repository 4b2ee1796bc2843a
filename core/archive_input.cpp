#include "core/archive_input.h"

#include <algorithm>
#include <cstring>

namespace tamberlin {

ArchiveInput::ArchiveInput(std::size_t blockSize)
    : blockSize_(blockSize), block_(std::make_unique_for_overwrite<char[]>(blockSize)) {}

std::span<const char> ArchiveInput::nextBlock() {
  const std::uint64_t start = position_;
  const std::size_t got = fill(block_.get(), blockSize_);
  // The end of the input keeps the last block that held bytes for readRaw.
  if (got == 0) return {};
  blockStart_ = start;
  blockLength_ = got;
  position_ += got;
  handedAny_ = true;
  return {block_.get(), blockLength_};
}

bool ArchiveInput::seekTo(std::uint64_t offset) {
  if (offset == position_) return true;
  if (!moveTo(offset)) return false;
  position_ = offset;
  return true;
}

bool ArchiveInput::restartRaw() {
  if (blockStart_ == 0 && position_ == blockLength_) return true;
  if (!canSeek() || !seekTo(0)) return false;
  blockStart_ = 0;
  blockLength_ = 0;
  readingOn_ = true;
  return true;
}

std::size_t ArchiveInput::readRaw(char* buffer, std::size_t capacity) {
  if (replayed_ < blockLength_) {
    const std::size_t count = std::min(capacity, blockLength_ - replayed_);
    std::memcpy(buffer, block_.get() + replayed_, count);
    replayed_ += count;
    return count;
  }
  return readAfter(buffer, capacity);
}

std::size_t ArchiveInput::readAfter(char* buffer, std::size_t capacity) {
  // The reader may have moved elsewhere after its last block: go back once,
  // then the reads themselves keep the place.
  if (!readingOn_) {
    readingOn_ = true;
    stranded_ = !seekTo(blockStart_ + blockLength_);
  }
  if (stranded_) return 0;
  const std::size_t got = fill(buffer, capacity);
  position_ += got;
  return got;
}

}  // namespace tamberlin
