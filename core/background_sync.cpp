#include "core/background_sync.h"

#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tamberlin {

BackgroundSync::BackgroundSync(int fd) : fd_(fd) {}

BackgroundSync::~BackgroundSync() { finish(); }

void BackgroundSync::request() {
  {
    const std::lock_guard lock(mutex_);
    if (stopping_) return;
    ++asked_;
  }
  if (thread_.joinable()) {
    wake_.notify_one();
    return;
  }
  try {
    thread_ = std::thread(&BackgroundSync::run, this);
  } catch (const std::system_error&) {
    // No thread to be had: the caller's own sync at the end makes the file
    // durable all the same, only later.
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
}

int BackgroundSync::finish() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
  return error_;
}

void BackgroundSync::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || asked_ > served_; });
    if (asked_ == served_) return;
    const std::uint64_t serving = asked_;
    lock.unlock();
    const int error = ::fdatasync(fd_) == 0 ? 0 : errno;
    lock.lock();
    served_ = serving;
    if (error != 0 && error_ == 0) error_ = error;
  }
}

}  // namespace tamberlin
