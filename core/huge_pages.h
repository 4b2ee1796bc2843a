#pragma once
// Large buffers the list fills once, front to back, in one merge: with 4 KiB
// pages the first touch of each page costs more than the work done in it.
#include <cstddef>
#include <vector>

namespace tamberlin {

// Asks the kernel to back the whole pages of [data, data + bytes) with huge
// pages where it can; a hint that changes nothing else.
void adviseHugePages(const void* data, std::size_t bytes);

// Reserves room for `count` elements and gives that room the advice above.
template <class T>
void reserveOnHugePages(std::vector<T>& vector, std::size_t count) {
  vector.reserve(count);
  adviseHugePages(vector.data(), vector.capacity() * sizeof(T));
}

}  // namespace tamberlin
