#pragma once
// The output side of the corpus maker: a seeded random source, so that the same
// arguments always give the same bytes, and a buffered file writer.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace corpus {

class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::uint64_t below(std::uint64_t bound) { return next() % bound; }

 private:
  std::uint64_t state_;
};

class Writer {
 public:
  // Stops taking text once `limit` bytes are written, cutting the last piece.
  explicit Writer(const char* path, std::uint64_t limit = UINT64_MAX)
      : file_(std::fopen(path, "wb")), limit_(limit) {
    if (file_ == nullptr) {
      std::perror(path);
      std::exit(1);
    }
  }
  ~Writer() {
    flush();
    std::fclose(file_);
  }
  void put(std::string_view text) {
    text = text.substr(0, limit_ - written_);
    buffer_.append(text);
    written_ += text.size();
    if (buffer_.size() >= (4u << 20)) flush();
  }
  void number(std::uint64_t value) {
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    put(std::string_view(digits, result.ptr - digits));
  }
  std::uint64_t written() const { return written_; }
  bool full() const { return written_ >= limit_; }

 private:
  void flush() {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) != buffer_.size()) {
      std::perror("write");
      std::exit(1);
    }
    buffer_.clear();
  }
  std::FILE* file_;
  std::uint64_t limit_;
  std::string buffer_;
  std::uint64_t written_ = 0;
};

}  // namespace corpus
