/*
 * Reads the whole list into memory, from standard input or a file, then cuts it at the NUL bytes;
 * a failed open or read ends in a thrown Failure.
 */
#include "cli/path_list.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "core/failure.h"

namespace tamberlin::cli {
namespace {

constexpr std::size_t kReadSize = 64 * 1024;

[[noreturn]] void cannotRead(const std::string& file, int error) {
  const std::string from =
      file == kStandardInputName ? std::string("standard input") : "'" + file + "'";
  throw Failure("cannot read the path list from " + from + ": " + std::strerror(error));
}

std::string readAll(int fd, const std::string& file) {
  std::string bytes;
  std::array<char, kReadSize> buffer;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got == 0) return bytes;
    if (got > 0) {
      // A read may bring fewer bytes than asked for, so only 0 ends the loop; one interrupted by a
      // signal is tried again.
      bytes.append(buffer.data(), static_cast<std::size_t>(got));
    } else if (errno != EINTR) {
      cannotRead(file, errno);
    }
  }
}

}  // namespace

std::vector<std::string> readPathList(const std::string& file) {
  std::string bytes;
  if (file == kStandardInputName) {
    bytes = readAll(STDIN_FILENO, file);
  } else {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) cannotRead(file, errno);
    // Nothing else owns the descriptor, so it must be closed here before the failure travels on.
    try {
      bytes = readAll(fd, file);
    } catch (...) {
      ::close(fd);
      throw;
    }
    ::close(fd);
  }
  std::vector<std::string> paths;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\0', start);
    // "a\0b" and "a\0b\0" both give a and b, while "a\0\0b" keeps an empty path between them.
    if (end == std::string::npos) end = bytes.size();
    paths.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return paths;
}

}  // namespace tamberlin::cli
