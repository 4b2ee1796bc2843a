#include "core/address_hash.h"

#include <cstring>

namespace tamberlin {
namespace {

std::uint64_t wordAt(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word;
}

// The two halves of the 128-bit product folded together: a multiply carries
// every bit of both words into the middle of the product, and the fold brings
// those bits down to where the table reads them.
std::uint64_t foldedProduct(std::uint64_t a, std::uint64_t b) {
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

constexpr std::uint64_t kLengthMix = 0xA0761D6478BD642Full;
constexpr std::uint64_t kFirstMix = 0xE7037ED1A0B428DBull;
constexpr std::uint64_t kLastMix = 0x8EBC6AF09C88C6E3ull;

}  // namespace

// Sixteen bytes per multiply, and the last ones as words that end where the
// address ends (overlapping bytes already mixed, rather than copying a short
// tail): the fold hashes every address the scan finds, and a round per eight
// bytes, each waiting on the last, was much of its time.
std::uint64_t addressHash(std::string_view address) {
  const char* bytes = address.data();
  std::size_t left = address.size();
  std::uint64_t first = 0;
  std::uint64_t last = 0;
  std::uint64_t hash = address.size() * kLengthMix;
  if (left >= 8) {
    for (; left > 16; bytes += 16, left -= 16) {
      hash = foldedProduct(wordAt(bytes) ^ kFirstMix, wordAt(bytes + 8) ^ hash);
    }
    first = wordAt(left > 8 ? bytes : bytes + left - 8);
    last = wordAt(bytes + left - 8);
  } else if (left >= 4) {
    std::uint32_t low = 0;
    std::uint32_t high = 0;
    std::memcpy(&low, bytes, sizeof low);
    std::memcpy(&high, bytes + left - sizeof high, sizeof high);
    first = low;
    last = high;
  } else if (left > 0) {
    const auto byteAt = [&](std::size_t at) {
      return std::uint64_t{static_cast<unsigned char>(bytes[at])};
    };
    first = byteAt(0) << 16 | byteAt(left / 2) << 8 | byteAt(left - 1);
  }
  return foldedProduct(first ^ kFirstMix ^ address.size(),
                       foldedProduct(last ^ kLastMix, hash ^ kLengthMix));
}

}  // namespace tamberlin
