#include "core/text_list_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "core/failure.h"

namespace tamberlin {
namespace {

constexpr const char* kCannotOpenFile = "Cannot open file %s";
constexpr const char* kStreamReadError = "Stream read error";
// Long file names would push the temporary name past the file system's limit.
constexpr std::size_t kTempNameStemLength = 40;
constexpr int kTempNameAttempts = 100;

std::string withPath(const char* pattern, const std::string& path) {
  std::string text(pattern);
  text.replace(text.find("%s"), 2, path);
  return text;
}

[[noreturn]] void failCannotCreate(const std::string& path) {
  throw Failure(withPath(kCannotCreateFile, path));
}

[[noreturn]] void failStreamWrite() { throw Failure(kStreamWriteError); }

// Large enough that the system calls cost nothing next to the copying; small
// enough to stay in the cache.
constexpr std::size_t kWriteBuffer = 1 << 20;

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
// the rest is dropped and finish() answers false.
class DescriptorWriter : public ContentWriter {
 public:
  explicit DescriptorWriter(int fd) : fd_(fd) { buffer_.reserve(kWriteBuffer); }

  void append(std::string_view bytes) override {
    if (buffer_.size() + bytes.size() > kWriteBuffer) flush();
    if (bytes.size() >= kWriteBuffer) {
      ok_ = ok_ && writeAll(fd_, bytes);
    } else {
      buffer_.append(bytes);
    }
  }

  bool finish() {
    flush();
    return ok_;
  }

 private:
  void flush() {
    ok_ = ok_ && writeAll(fd_, buffer_);
    buffer_.clear();
  }

  int fd_;
  std::string buffer_;
  bool ok_ = true;
};

// Writes the content into an open descriptor and closes it; false when any of
// it did not reach the file. The descriptor is closed whatever happens.
bool fillAndClose(int fd, const ContentProducer& produce, bool sync) {
  bool ok = false;
  try {
    DescriptorWriter out(fd);
    produce(out);
    ok = out.finish();
  } catch (...) {
    ::close(fd);
    throw;
  }
  if (ok && sync && ::fsync(fd) != 0) ok = false;
  if (::close(fd) != 0) ok = false;
  return ok;
}

// Devices (and files in a folder we may not create in) are written where they
// are: a device has no folder to stage a copy in, and its write errors must show.
void writeInPlace(const std::string& path, const std::string& shownPath,
                  const ContentProducer& content) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) failCannotCreate(shownPath);
  if (!fillAndClose(fd, content, false)) failStreamWrite();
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
  if (path.empty()) failCannotCreate(path);
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (exists && S_ISDIR(existing.st_mode)) failCannotCreate(path);
  if (exists && !S_ISREG(existing.st_mode)) return writeInPlace(path, path, content);
  // A read-only file is refused as the platform's create refuses it, although
  // the folder would let us replace it.
  if (exists && ::access(path.c_str(), W_OK) != 0) failCannotCreate(path);

  const std::string target = resolvedTarget(path);
  std::string tempPath;
  const int fd = createTempBeside(target, tempPath);
  if (fd < 0) {
    if (exists) return writeInPlace(target, path, content);
    failCannotCreate(path);
  }
  if (exists) ::fchmod(fd, existing.st_mode & 07777);
  bool written = false;
  try {
    written = fillAndClose(fd, content, true);
  } catch (...) {
    ::unlink(tempPath.c_str());
    throw;
  }
  if (!written) {
    ::unlink(tempPath.c_str());
    failStreamWrite();
  }
  if (::rename(tempPath.c_str(), target.c_str()) != 0) {
    ::unlink(tempPath.c_str());
    failCannotCreate(path);
  }
  syncFolder(folderOf(target));
}

bool writeNewTextListFile(const std::string& path, const std::vector<std::string>& lines) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST) return false;
    failCannotCreate(path);
  }
  if (!fillAndClose(fd, linesOf(lines), true)) {
    ::unlink(path.c_str());  // the name was ours; a torn copy would only mislead
    failStreamWrite();
  }
  return true;
}

std::vector<std::string> readTextListFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw Failure(withPath(kCannotOpenFile, path));
  std::string content;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      throw Failure(kStreamReadError);
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return parseTextList(content);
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
