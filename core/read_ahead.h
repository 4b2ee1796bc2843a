#pragma once
// Reads a source one buffer ahead of the scan on a helper thread, so that the
// kernel's copy of the next megabyte (or the disk's wait for it) overlaps the
// scan of this one: on a warm cache the copy alone is a third of a big scan.
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <span>
#include <thread>

#include "core/byte_source.h"

namespace tamberlin {

class ReadAhead {
 public:
  ReadAhead(ByteSource& source, std::size_t capacity);
  // Waits for a read in progress; the reader never outlives the source.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The next bytes of the source, empty at its end (and after); valid until the
  // next call. Throws what the source's read threw, in the order the reads were
  // made, and again when asked after that.
  std::span<const char> next();

 private:
  static constexpr std::size_t kBuffers = 2;

  void readAll();
  bool mayFill(std::size_t read) const { return read < released_ + kBuffers; }

  ByteSource& source_;
  const std::size_t capacity_;
  std::unique_ptr<char[]> buffers_[kBuffers];
  std::size_t sizes_[kBuffers] = {};

  std::mutex mutex_;
  std::condition_variable changed_;
  std::size_t filled_ = 0;      // reads finished by the reader
  std::size_t taken_ = 0;       // reads handed to the scan
  std::size_t released_ = 0;    // buffers the scan is done with
  std::exception_ptr failure_;  // thrown by read number filled_ - 1
  bool finished_ = false;       // read number filled_ - 1 was the last
  bool stopping_ = false;

  std::thread reader_;  // last: it starts once everything above is ready
};

}  // namespace tamberlin
