// Files are opened read-only: asking for write access would turn away files the
// user may read but not change, and the scanner never writes.
//
// The open does not wait and the file's type decides before anything is read:
// a regular file is read (in parts side by side when it is big); a pipe or a
// named FIFO is read as the stream it is, its first read waiting for a writer
// as cat's would; a folder, a device or a socket is refused, since reading one
// may never end (/dev/zero) or may take what belongs to another program (a
// terminal). Without O_NONBLOCK the open of a FIFO would already wait, long
// before the scan run reaches it, and the open of some devices would too.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "core/byte_source.h"
#include "core/failure.h"

namespace tamberlin {
namespace {

constexpr const char* kReadFailed = "Read error";
// Below this the kernel's default read-ahead serves, and the advice would be
// one more system call per file.
constexpr std::uint64_t kAdviseSequentialFrom = 1 << 20;

class RegularFileSource : public ByteSource {
 public:
  RegularFileSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  ~RegularFileSource() override { ::close(fd_); }
  RegularFileSource(const RegularFileSource&) = delete;
  RegularFileSource& operator=(const RegularFileSource&) = delete;

  std::uint64_t size() override { return size_; }

  // A short read that reaches the size the file was opened with is taken as
  // its end, which spares a small file the read that would only answer 0.
  // A file that has grown since is read on to its new end.
  std::size_t read(char* buffer, std::size_t capacity) override {
    if (atEnd_) return 0;
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, capacity);
      if (got >= 0) {
        position_ += static_cast<std::uint64_t>(got);
        atEnd_ = static_cast<std::size_t>(got) < capacity && position_ >= size_;
        return static_cast<std::size_t>(got);
      }
      if (errno != EINTR) throw Failure(kReadFailed);
    }
  }

  bool readsAtOffsets() const override { return true; }

  std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t capacity) override {
    for (;;) {
      const ssize_t got = ::pread(fd_, buffer, capacity, static_cast<off_t>(offset));
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) throw Failure(kReadFailed);
    }
  }

  bool seekTo(std::uint64_t offset) override {
    const auto target = static_cast<off_t>(offset);
    if (target < 0 || ::lseek(fd_, target, SEEK_SET) != target) return false;
    position_ = offset;
    atEnd_ = false;
    return true;
  }

 private:
  int fd_;
  std::uint64_t size_;
  std::uint64_t position_ = 0;
  bool atEnd_ = false;
};

// A pipe, a FIFO or standard input: read in order to its end, size unknown.
// The descriptor may be non-blocking (a FIFO opened without waiting, or a
// standard input left so by the caller), so an empty stream is waited on here.
class StreamSource : public ByteSource {
 public:
  enum class Ownership { Owned, Borrowed };
  StreamSource(int fd, Ownership ownership, bool waitForWriter)
      : fd_(fd), owned_(ownership == Ownership::Owned), waitForWriter_(waitForWriter) {}
  ~StreamSource() override {
    if (owned_) ::close(fd_);
  }
  StreamSource(const StreamSource&) = delete;
  StreamSource& operator=(const StreamSource&) = delete;

  std::uint64_t size() override { return 0; }

  std::size_t read(char* buffer, std::size_t capacity) override {
    // A FIFO with no writer yet reads as ended; poll() waits for one to write
    // or to come and go.
    if (waitForWriter_) {
      waitForBytes();
      waitForWriter_ = false;
    }
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, capacity);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        waitForBytes();
      } else if (errno != EINTR) {
        throw Failure(kReadFailed);
      }
    }
  }

 private:
  void waitForBytes() {
    pollfd wanted{fd_, POLLIN, 0};
    while (::poll(&wanted, 1, -1) < 0) {
      if (errno != EINTR) throw Failure(kReadFailed);
    }
  }

  int fd_;
  bool owned_;
  bool waitForWriter_;
};

}  // namespace

std::unique_ptr<ByteSource> openFileForScan(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) == 0) {
    if (S_ISREG(info.st_mode)) {
      const auto size = static_cast<std::uint64_t>(info.st_size);
      if (size >= kAdviseSequentialFrom) ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
      return std::make_unique<RegularFileSource>(fd, size);
    }
    if (S_ISFIFO(info.st_mode)) {
      return std::make_unique<StreamSource>(fd, StreamSource::Ownership::Owned, true);
    }
  }
  ::close(fd);
  return nullptr;
}

std::unique_ptr<ByteSource> openStandardInputForScan() {
  return std::make_unique<StreamSource>(STDIN_FILENO, StreamSource::Ownership::Borrowed, false);
}

}  // namespace tamberlin
