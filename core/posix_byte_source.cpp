// Files are opened read-only: asking for write access would turn away files the
// user may read but not change, and the scanner never writes.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "core/failure.h"
#include "core/scanner.h"

namespace tamberlin {
namespace {

constexpr const char* kReadFailed = "Read error";

class PosixByteSource : public ByteSource {
 public:
  PosixByteSource(int fd, std::uint64_t size) : fd_(fd), size_(size) {}
  ~PosixByteSource() override { ::close(fd_); }
  PosixByteSource(const PosixByteSource&) = delete;
  PosixByteSource& operator=(const PosixByteSource&) = delete;

  std::uint64_t size() override { return size_; }

  std::size_t read(char* buffer, std::size_t capacity) override {
    for (;;) {
      const ssize_t got = ::read(fd_, buffer, capacity);
      if (got >= 0) return static_cast<std::size_t>(got);
      if (errno != EINTR) throw Failure(kReadFailed);
    }
  }

  bool seekTo(std::uint64_t offset) override {
    const auto target = static_cast<off_t>(offset);
    return target >= 0 && ::lseek(fd_, target, SEEK_SET) == target;
  }

 private:
  int fd_;
  std::uint64_t size_;
};

}  // namespace

std::unique_ptr<ByteSource> openFileForScan(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  return std::make_unique<PosixByteSource>(fd, static_cast<std::uint64_t>(info.st_size));
}

}  // namespace tamberlin
