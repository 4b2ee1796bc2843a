#pragma once
// Byte tests over whole blocks for the scanner's two hot loops: finding the
// colons that may close a prefix, and finding where a token ends. One vector
// compare answers for 16 bytes where a table look-up answers for one; the
// plain loops serve the short tails and machines without SSE2.
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tamberlin::byteblocks {

// True for the bytes outside the address character set, written as compares a
// vector unit can do on 16 bytes at once. The signed view puts 128-255 below 33.
constexpr bool endsToken(unsigned char byte) {
  const auto value = static_cast<signed char>(byte);
  return value < 33 || (value > 122 && value != 126) || value == 34 || value == 91 || value == 93 ||
         (value & ~3) == 60;
}

// How many bytes prefixColons examines at once.
inline constexpr std::size_t kPrefixBlock = 64;

// Bit i is set when byte i of the block is ':' and the byte before it 'p' or
// 'P': every prefix ends in "p:", which turns away most colons. The byte before
// the block counts when the block does not begin at `begin`. Examines `count`
// bytes (at most kPrefixBlock).
inline std::uint64_t prefixColons(const char* begin, const char* block, std::size_t count) {
#if defined(__SSE2__)
  if (count == kPrefixBlock && block > begin) {
    const __m128i colon = _mm_set1_epi8(':');
    const __m128i lowerBit = _mm_set1_epi8(0x20);
    const __m128i pee = _mm_set1_epi8('p');
    __m128i hits[kPrefixBlock / 16];
    __m128i any = _mm_setzero_si128();
    for (std::size_t part = 0; part < kPrefixBlock / 16; ++part) {
      const auto* at = reinterpret_cast<const __m128i*>(block + 16 * part);
      const auto* before = reinterpret_cast<const __m128i*>(block - 1 + 16 * part);
      hits[part] =
          _mm_and_si128(_mm_cmpeq_epi8(_mm_loadu_si128(at), colon),
                        _mm_cmpeq_epi8(_mm_or_si128(_mm_loadu_si128(before), lowerBit), pee));
      any = _mm_or_si128(any, hits[part]);
    }
    // Most blocks hold no candidate at all: one test answers for them.
    if (_mm_movemask_epi8(any) == 0) return 0;
    std::uint64_t bits = 0;
    for (std::size_t part = 0; part < kPrefixBlock / 16; ++part) {
      bits |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(hits[part]))}
              << (16 * part);
    }
    return bits;
  }
#endif
  std::uint64_t bits = 0;
  bool peeBefore = block > begin && (block[-1] | 0x20) == 'p';
  for (std::size_t i = 0; i < count; ++i) {
    bits |= std::uint64_t{peeBefore && block[i] == ':'} << i;
    peeBefore = (block[i] | 0x20) == 'p';
  }
  return bits;
}

// The first position from `from` on (below `length`) whose byte ends a token;
// `length` when the token runs to the end.
inline std::size_t tokenEnd(const char* data, std::size_t from, std::size_t length) {
#if defined(__SSE2__)
  const __m128i below = _mm_set1_epi8(33);
  const __m128i above = _mm_set1_epi8(122);
  const __m128i tilde = _mm_set1_epi8(126);
  const __m128i quote = _mm_set1_epi8(34);
  const __m128i openBracket = _mm_set1_epi8(91);
  const __m128i closeBracket = _mm_set1_epi8(93);
  const __m128i lowTwoBits = _mm_set1_epi8(~3);
  const __m128i angles = _mm_set1_epi8(60);  // '<' '=' '>' '?'
  for (; from + 16 <= length; from += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
    __m128i ends =
        _mm_or_si128(_mm_cmplt_epi8(bytes, below),
                     _mm_andnot_si128(_mm_cmpeq_epi8(bytes, tilde), _mm_cmpgt_epi8(bytes, above)));
    ends = _mm_or_si128(
        ends, _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, openBracket)));
    ends =
        _mm_or_si128(ends, _mm_or_si128(_mm_cmpeq_epi8(bytes, closeBracket),
                                        _mm_cmpeq_epi8(_mm_and_si128(bytes, lowTwoBits), angles)));
    if (const int bits = _mm_movemask_epi8(ends)) return from + __builtin_ctz(bits);
  }
#endif
  while (from < length && !endsToken(static_cast<unsigned char>(data[from]))) ++from;
  return from;
}

}  // namespace tamberlin::byteblocks
