#pragma once
// A set of byte values made at compile time from the characters it holds.
// Asking it about a byte is one load, where searching the characters of a
// string for it is a call to memchr: the modern scanner asks for every
// address it reads.
#include <array>
#include <string_view>

namespace tamberlin {

class ByteSet {
 public:
  explicit constexpr ByteSet(std::string_view characters) {
    for (const char c : characters) has_[static_cast<unsigned char>(c)] = true;
  }
  constexpr bool contains(unsigned char byte) const { return has_[byte]; }

 private:
  std::array<bool, 256> has_{};
};

}  // namespace tamberlin
