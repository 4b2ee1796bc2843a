#pragma once
// Reads a text list file line by line through a small buffer, so a list of any
// length costs the same memory. Lines are those readTextListFile gives: CR LF
// or LF line ends, every non-empty line as it stands.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tamberlin {

class TextListReader {
 public:
  static constexpr std::size_t kReadSize = 64 * 1024;

  // Throws Failure ("Cannot open file <path>", with the path and the system's
  // error number) when the file cannot be opened. `readSize` is the most one
  // read asks for.
  explicit TextListReader(const std::string& path, std::size_t readSize = kReadSize);
  ~TextListReader();
  TextListReader(const TextListReader&) = delete;
  TextListReader& operator=(const TextListReader&) = delete;

  // The next non-empty line into `line`; false at the end of the file. Throws
  // Failure ("Stream read error", with the path and the system's error number)
  // when reading fails.
  bool next(std::string& line);
  // The number of the line next() gave last, empty lines counted, from 1.
  std::uint64_t lineNumber() const { return lineNumber_; }
  const std::string& path() const { return path_; }

 private:
  // Reads more behind what is left; false at the end of the file.
  bool fill();

  std::string path_;
  int fd_ = -1;
  std::size_t readSize_;
  // Bytes read and not yet handed out are buffer_[begin_, end_).
  std::vector<char> buffer_;
  std::size_t begin_ = 0;
  std::size_t end_ = 0;
  bool atEnd_ = false;
  std::uint64_t lineNumber_ = 0;
};

}  // namespace tamberlin
