#pragma once
// Byte tests over whole blocks for the modern scanner's two hot loops:
// finding the colons a scheme may end in, and reading through the plain bytes
// of an address. As in byte_blocks.h, one vector compare answers for 16 bytes
// and the plain loops serve the tails and machines without SSE2.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "core/modern_rule.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tamberlin::modernblocks {

// How many bytes schemeColons examines at once.
inline constexpr std::size_t kColonBlock = 64;

// Every scheme's colon follows a 'p' (http, ftp), an 's' (https, ftps) or an
// 'o' (mailto), in either case.
constexpr bool mayEndScheme(unsigned char byte) {
  const unsigned char lower = byte | 0x20;
  return lower == 'p' || lower == 's' || lower == 'o';
}

// The first block of kColonBlock bytes from `from` on that holds a colon, or
// where the full blocks below `limit` end. Most of a file is such blocks: this
// loop alone keeps its few values in registers.
inline std::size_t skipColonFreeBlocks(const char* data, std::size_t from, std::size_t limit) {
#if defined(__SSE2__)
  const __m128i colon = _mm_set1_epi8(':');
  for (; from + kColonBlock <= limit; from += kColonBlock) {
    const char* block = data + from;
    const __m128i first = _mm_or_si128(
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block)), colon),
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16)), colon));
    const __m128i second = _mm_or_si128(
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 32)), colon),
        _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 48)), colon));
    if (_mm_movemask_epi8(_mm_or_si128(first, second)) != 0) return from;
  }
  return from;
#else
  while (from + kColonBlock <= limit && std::memchr(data + from, ':', kColonBlock) == nullptr) {
    from += kColonBlock;
  }
  return from;
#endif
}

// Bit i is set when byte i of the block is ':' and the byte before it may end
// a scheme. The byte before the block must be readable. Examines `count`
// bytes (at most kColonBlock).
inline std::uint64_t schemeColons(const char* block, std::size_t count) {
#if defined(__SSE2__)
  if (count == kColonBlock) {
    const __m128i colon = _mm_set1_epi8(':');
    const __m128i lowerBit = _mm_set1_epi8(0x20);
    const __m128i pee = _mm_set1_epi8('p');
    const __m128i ess = _mm_set1_epi8('s');
    const __m128i oh = _mm_set1_epi8('o');
    __m128i colons[kColonBlock / 16];
    __m128i any = _mm_setzero_si128();
    for (std::size_t part = 0; part < kColonBlock / 16; ++part) {
      colons[part] = _mm_cmpeq_epi8(
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part)), colon);
      any = _mm_or_si128(any, colons[part]);
    }
    // Most blocks hold no colon at all: one test answers for them.
    if (_mm_movemask_epi8(any) == 0) return 0;
    std::uint64_t bits = 0;
    for (std::size_t part = 0; part < kColonBlock / 16; ++part) {
      const __m128i before = _mm_or_si128(
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(block - 1 + 16 * part)), lowerBit);
      const __m128i ends =
          _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(before, pee), _mm_cmpeq_epi8(before, ess)),
                       _mm_cmpeq_epi8(before, oh));
      bits |= std::uint64_t{static_cast<std::uint16_t>(
                  _mm_movemask_epi8(_mm_and_si128(colons[part], ends)))}
              << (16 * part);
    }
    return bits;
  }
#endif
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // block - 1 + i, not block + (i - 1): at i = 0 the unsigned i - 1 wraps.
    const bool hit = block[i] == ':' && mayEndScheme(static_cast<unsigned char>(*(block - 1 + i)));
    bits |= std::uint64_t{hit} << i;
  }
  return bits;
}

constexpr std::array<bool, 256> plainRunBytes() {
  std::array<bool, 256> plain{};
  for (int value = 0; value < 256; ++value) {
    plain[value] = modern::isPlainRunByte(static_cast<unsigned char>(value));
  }
  return plain;
}
inline constexpr std::array<bool, 256> kPlainRunBytes = plainRunBytes();

// The first position from `from` on (below `length`) whose byte is not a
// plain address byte: a bracket, a byte of 0x80 or above, or one that ends
// the address; `length` when there is none.
inline std::size_t plainRunEnd(const char* data, std::size_t from, std::size_t length) {
#if defined(__SSE2__)
  const __m128i below = _mm_set1_epi8(0x21);  // controls, blank, and 0x80-0xff as signed
  const __m128i above = _mm_set1_epi8('z');
  const __m128i tilde = _mm_set1_epi8('~');
  const __m128i quote = _mm_set1_epi8('"');
  const __m128i openBracket = _mm_set1_epi8('[');
  const __m128i caret = _mm_set1_epi8('^');
  const __m128i backtick = _mm_set1_epi8('`');
  const __m128i parens = _mm_set1_epi8('(');        // ( )
  const __m128i angles = _mm_set1_epi8('<');        // < >
  const __m128i backslashes = _mm_set1_epi8('\\');  // \ ]
  const __m128i notBitZero = _mm_set1_epi8(static_cast<char>(0xFE));
  const __m128i notBitOne = _mm_set1_epi8(static_cast<char>(0xFD));
  for (; from + 16 <= length; from += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
    const __m128i pairBits = _mm_and_si128(bytes, notBitZero);
    __m128i ends =
        _mm_or_si128(_mm_cmplt_epi8(bytes, below),
                     _mm_andnot_si128(_mm_cmpeq_epi8(bytes, tilde), _mm_cmpgt_epi8(bytes, above)));
    ends = _mm_or_si128(
        ends, _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, openBracket)));
    ends = _mm_or_si128(
        ends, _mm_or_si128(_mm_cmpeq_epi8(bytes, caret), _mm_cmpeq_epi8(bytes, backtick)));
    ends = _mm_or_si128(ends, _mm_or_si128(_mm_cmpeq_epi8(pairBits, parens),
                                           _mm_cmpeq_epi8(pairBits, backslashes)));
    ends = _mm_or_si128(ends, _mm_cmpeq_epi8(_mm_and_si128(bytes, notBitOne), angles));
    if (const int bits = _mm_movemask_epi8(ends)) return from + __builtin_ctz(bits);
  }
#endif
  while (from < length && kPlainRunBytes[static_cast<unsigned char>(data[from])]) ++from;
  return from;
}

}  // namespace tamberlin::modernblocks
