#include "core/read_ahead.h"

namespace tamberlin {

ReadAhead::ReadAhead(ByteSource& source, std::size_t capacity)
    : source_(source), capacity_(capacity) {
  for (auto& buffer : buffers_) buffer = std::make_unique_for_overwrite<char[]>(capacity);
  reader_ = std::thread(&ReadAhead::readAll, this);
}

ReadAhead::~ReadAhead() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  reader_.join();
}

// Fills the buffers in turn, never the one the scan holds; stops after the
// end, a failure, or when the scan gives up.
void ReadAhead::readAll() {
  for (std::size_t read = 0;; ++read) {
    {
      std::unique_lock lock(mutex_);
      changed_.wait(lock, [&] { return stopping_ || mayFill(read); });
      if (stopping_) return;
    }
    const std::size_t slot = read % kBuffers;
    std::size_t got = 0;
    std::exception_ptr failure;
    try {
      got = source_.read(buffers_[slot].get(), capacity_);
    } catch (...) {
      failure = std::current_exception();
    }
    const bool last = got == 0 || failure;
    {
      const std::lock_guard lock(mutex_);
      sizes_[slot] = got;
      failure_ = failure;
      filled_ = read + 1;
      finished_ = last;
    }
    changed_.notify_all();
    if (last) return;
  }
}

std::span<const char> ReadAhead::next() {
  std::unique_lock lock(mutex_);
  // The buffer handed out last time is free again.
  if (taken_ > released_) {
    released_ = taken_;
    changed_.notify_all();
  }
  changed_.wait(lock, [&] { return filled_ > taken_ || finished_; });
  // Asked again after the end or a failure: the same answer.
  const std::size_t read = filled_ > taken_ ? taken_++ : filled_ - 1;
  if (read + 1 == filled_ && failure_) std::rethrow_exception(failure_);
  if (read + 1 == filled_ && finished_) return {};
  const std::size_t slot = read % kBuffers;
  return {buffers_[slot].get(), sizes_[slot]};
}

}  // namespace tamberlin
