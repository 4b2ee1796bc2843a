#include "core/text_list_reader.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/failure.h"

namespace tamberlin {
namespace {

constexpr const char* kCannotOpenFile = "Cannot open file %s";
constexpr const char* kStreamReadError = "Stream read error";

}  // namespace

TextListReader::TextListReader(const std::string& path, std::size_t readSize)
    : path_(path), readSize_(std::max<std::size_t>(readSize, 1)), buffer_(readSize_) {
  fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) {
    const int error = errno;
    throw Failure(withPath(kCannotOpenFile, path), path, error);
  }
}

TextListReader::~TextListReader() { ::close(fd_); }

bool TextListReader::next(std::string& line) {
  for (;;) {
    const char* start = buffer_.data() + begin_;
    const auto* lineFeed = static_cast<const char*>(std::memchr(start, '\n', end_ - begin_));
    if (lineFeed != nullptr) {
      const std::size_t length = static_cast<std::size_t>(lineFeed - start);
      begin_ += length + 1;
      ++lineNumber_;
      // A CR just before the LF belongs to the line end.
      const std::size_t kept = length > 0 && start[length - 1] == '\r' ? length - 1 : length;
      if (kept == 0) continue;
      line.assign(start, kept);
      return true;
    }
    if (!fill()) break;
  }
  if (begin_ == end_) return false;
  // The last line has no line end: it stands as it is, a CR of its own too.
  ++lineNumber_;
  line.assign(buffer_.data() + begin_, end_ - begin_);
  begin_ = end_;
  return true;
}

bool TextListReader::fill() {
  if (atEnd_) return false;
  // What is left moves to the front; a line longer than the buffer grows it.
  std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(begin_),
            buffer_.begin() + static_cast<std::ptrdiff_t>(end_), buffer_.begin());
  end_ -= begin_;
  begin_ = 0;
  if (end_ == buffer_.size()) buffer_.resize(2 * buffer_.size());
  const std::size_t wanted = std::min(readSize_, buffer_.size() - end_);
  for (;;) {
    const ssize_t got = ::read(fd_, buffer_.data() + end_, wanted);
    if (got > 0) {
      end_ += static_cast<std::size_t>(got);
      return true;
    }
    if (got == 0) {
      atEnd_ = true;
      return false;
    }
    if (errno != EINTR) {
      const int error = errno;
      throw Failure(kStreamReadError, path_, error);
    }
  }
}

}  // namespace tamberlin
