#pragma once
// Makes a file's data durable while the rest of it is still being written.
// Where the storage caches writes (virtual disks, drives with a write cache),
// the flush a sync asks for is most of a save's wait, and it grows with the
// data not yet flushed; flushing as the file grows, on a thread of its own,
// leaves the sync at the end little to do.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace tamberlin {

class BackgroundSync {
 public:
  // `fd` stays open, and owned by the caller, until finish() has returned.
  explicit BackgroundSync(int fd);
  BackgroundSync(const BackgroundSync&) = delete;
  BackgroundSync& operator=(const BackgroundSync&) = delete;
  ~BackgroundSync();

  // Asks for what has been written so far to reach the disk, and returns at
  // once. Requests made while a sync runs are served by one more.
  void request();
  // Waits for the syncs asked for, and asks for no more. Answers the error
  // number of the first that failed, else 0: a sync reports an error once
  // only, so the caller's own sync at the end would not hear of it again.
  int finish();

 private:
  void run();

  const int fd_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::uint64_t asked_ = 0;
  std::uint64_t served_ = 0;
  bool stopping_ = false;
  int error_ = 0;
  // Started by the first request: a file shorter than a step needs none.
  std::thread thread_;
};

}  // namespace tamberlin
