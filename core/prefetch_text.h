#pragma once
// Asking the memory ahead for texts that lie all over the heap, such as the
// addresses of a sorted list.
#include <string_view>

namespace tamberlin {

// Asks for a text's first and last cache line: an address of some fifty
// bytes often spans two.
inline void prefetchText(std::string_view text) {
  __builtin_prefetch(text.data());
  if (!text.empty()) __builtin_prefetch(&text.back());
}

}  // namespace tamberlin
