#include "core/text_list_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "core/background_sync.h"
#include "core/failure.h"
#include "core/text_list_reader.h"

namespace tamberlin {
namespace {

// Long file names would push the temporary name past the file system's limit.
constexpr std::size_t kTempNameStemLength = 40;
constexpr int kTempNameAttempts = 100;

[[noreturn]] void failCannotCreate(const std::string& path, int errorNumber) {
  throw Failure(withPath(kCannotCreateFile, path), path, errorNumber);
}

[[noreturn]] void failStreamWrite(const std::string& path, int errorNumber) {
  throw Failure(kStreamWriteError, path, errorNumber);
}

// Large enough that the system calls cost nothing next to the copying; small
// enough to stay in the cache.
constexpr std::size_t kWriteBuffer = 1 << 20;
// How much a file to be synced gathers before the disk is asked to start
// writing it and, on another thread, to make it durable: the sync at the end
// then waits for the last of it only, not for tens of megabytes.
constexpr std::size_t kWritebackStep = std::size_t{4} << 20;

ContentProducer linesOf(const std::vector<std::string>& lines) {
  return [&lines](ContentWriter& out) {
    for (const std::string& line : lines) {
      out.append(line);
      out.append(kLineEnd);
    }
  };
}

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Gathers the pieces into writes of kWriteBuffer bytes; after a failed write
// the rest is dropped and finish() answers the system's error number.
class DescriptorWriter : public ContentWriter {
 public:
  // A writer for a file that is synced at the end starts its writeback, and
  // syncs, as it goes.
  enum class Writeback { kAtTheEnd, kAsItGoes };

  DescriptorWriter(int fd, Writeback writeback) : fd_(fd), writeback_(writeback), sync_(fd) {
    buffer_.reserve(kWriteBuffer);
  }

  void append(std::string_view bytes) override {
    if (buffer_.size() + bytes.size() > kWriteBuffer) flush();
    if (bytes.size() >= kWriteBuffer) {
      write(bytes);
    } else {
      buffer_.append(bytes);
    }
  }

  // 0 when everything reached the file, and what was synced meanwhile the disk.
  int finish() {
    flush();
    const int syncError = sync_.finish();
    return error_ != 0 ? error_ : syncError;
  }

 private:
  void flush() {
    write(buffer_);
    buffer_.clear();
  }

  void write(std::string_view bytes) {
    if (error_ == 0 && !writeAll(fd_, bytes)) error_ = errno;
    written_ += bytes.size();
    if (writeback_ == Writeback::kAsItGoes && written_ - writebackFrom_ >= kWritebackStep) {
      // Only a request: the sync at the end still answers for every byte.
      ::sync_file_range(fd_, static_cast<off_t>(writebackFrom_),
                        static_cast<off_t>(written_ - writebackFrom_), SYNC_FILE_RANGE_WRITE);
      writebackFrom_ = written_;
      sync_.request();
    }
  }

  int fd_;
  const Writeback writeback_;
  std::string buffer_;
  int error_ = 0;
  std::uint64_t written_ = 0;
  std::uint64_t writebackFrom_ = 0;
  BackgroundSync sync_;
};

// Writes the content into an open descriptor and closes it; answers the
// system's error number when any of it did not reach the file, else 0. The
// descriptor is closed whatever happens.
int fillAndClose(int fd, const ContentProducer& produce, bool sync) {
  int error = 0;
  try {
    DescriptorWriter out(
        fd, sync ? DescriptorWriter::Writeback::kAsItGoes : DescriptorWriter::Writeback::kAtTheEnd);
    produce(out);
    error = out.finish();
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (error == 0 && sync && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  return error;
}

// Devices (and files in a folder we may not create in) are written where they
// are: a device has no folder to stage a copy in, and its write errors must show.
void writeInPlace(const std::string& path, const std::string& shownPath,
                  const ContentProducer& content) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) failCannotCreate(shownPath, errno);
  if (const int error = fillAndClose(fd, content, false); error != 0) {
    failStreamWrite(shownPath, error);
  }
}

std::string folderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

// Creates a fresh hidden file beside `target`, with the mode the process would
// give any new file (0666 less the umask, default ACLs applied).
int createTempBeside(const std::string& target, std::string& tempPath) {
  thread_local std::mt19937_64 random{std::random_device{}()};
  const std::string stem =
      std::filesystem::path(target).filename().string().substr(0, kTempNameStemLength);
  const std::string prefix = folderOf(target) + "/." + stem + ".";
  for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
    tempPath = prefix + std::to_string(random()) + ".tmp";
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

void syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);  // best effort: the rename itself has already succeeded
  ::close(fd);
}

// The file a path names: a symbolic link is followed, so replacing the file
// keeps the link and changes what it points to.
std::string resolvedTarget(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

}  // namespace

void ContentBuffer::append(std::string_view bytes) {
  while (!bytes.empty()) {
    if (blocks_.empty() || blocks_.back().size() == kWriteBuffer) {
      blocks_.emplace_back().reserve(kWriteBuffer);
    }
    std::string& block = blocks_.back();
    const std::size_t taken = std::min(kWriteBuffer - block.size(), bytes.size());
    block.append(bytes.substr(0, taken));
    bytes.remove_prefix(taken);
  }
}

void ContentBuffer::writeTo(ContentWriter& out) const {
  for (const std::string& block : blocks_) out.append(block);
}

void writeTextListFile(const std::string& path, const std::vector<std::string>& lines) {
  writeTextListContent(path, linesOf(lines));
}

void writeTextListContent(const std::string& path, const ContentProducer& content) {
  if (path.empty()) failCannotCreate(path, ENOENT);
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) failCannotCreate(path, EISDIR);
  if (exists && !S_ISREG(existing.st_mode)) return writeInPlace(path, path, content);
  // A read-only file is refused as the platform's create refuses it, although
  // the folder would let us replace it.
  if (exists && ::access(path.c_str(), W_OK) != 0) failCannotCreate(path, errno);

  const std::string target = resolvedTarget(path);
  std::string tempPath;
  const int fd = createTempBeside(target, tempPath);
  if (fd < 0) {
    const int error = errno;
    if (exists) return writeInPlace(target, path, content);
    failCannotCreate(path, error);
  }
  if (exists) ::fchmod(fd, existing.st_mode & 07777);
  int error = 0;
  try {
    error = fillAndClose(fd, content, true);
  } catch (...) {
    ::unlink(tempPath.c_str());
    throw;
  }
  if (error != 0) {
    ::unlink(tempPath.c_str());
    failStreamWrite(path, error);
  }
  if (::rename(tempPath.c_str(), target.c_str()) != 0) {
    error = errno;
    ::unlink(tempPath.c_str());
    failCannotCreate(path, error);
  }
  syncFolder(folderOf(target));
}

bool writeNewTextListFile(const std::string& path, const std::vector<std::string>& lines) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return false;
    failCannotCreate(path, errno);
  }
  if (const int error = fillAndClose(fd, linesOf(lines), true); error != 0) {
    ::unlink(path.c_str());  // the name was ours; a torn copy would only mislead
    failStreamWrite(path, error);
  }
  return true;
}

std::vector<std::string> readTextListFile(const std::string& path) {
  TextListReader reader(path);
  std::vector<std::string> lines;
  for (std::string line; reader.next(line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> parseTextList(std::string_view content) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    const std::size_t next = end == std::string_view::npos ? content.size() : end + 1;
    if (end == std::string_view::npos) {
      end = content.size();
    } else if (end > start && content[end - 1] == '\r') {
      --end;
    }
    if (end > start) lines.emplace_back(content.substr(start, end - start));
    start = next;
  }
  return lines;
}

}  // namespace tamberlin
