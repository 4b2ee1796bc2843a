#pragma once
// Byte tests over whole blocks for the modern scanner's two hot loops:
// finding the colons a scheme may end in, and reading through the plain bytes
// of an address. As in byte_blocks.h, one vector compare answers for 16 bytes
// (32 where AVX2 is at hand) and the plain loops serve the tails and machines
// without SSE2.
#include <array>
#include <cstddef>
#include <cstdint>

#include "core/modern_rule.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The build targets plain x86-64; where GCC or Clang can compile AVX2 code
// beside it, both loops have a second form chosen when the processor has
// AVX2: thirty-two bytes a step halve the loops that every byte passes through.
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define TAMBERLIN_MODERN_AVX2 1
#include <immintrin.h>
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

#if defined(__SSE2__)
// 0xff for each of the 16 bytes at `at` that is ':' after a byte that may end
// a scheme; the byte before `at` must be readable. Colons are common in text
// ("Note:", "12:30"), so the byte before is tested in the same pass.
inline __m128i schemeColonLanes(const char* at) {
  const __m128i before =
      _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at - 1)), _mm_set1_epi8(0x20));
  const __m128i ends = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(before, _mm_set1_epi8('p')),
                                                 _mm_cmpeq_epi8(before, _mm_set1_epi8('s'))),
                                    _mm_cmpeq_epi8(before, _mm_set1_epi8('o')));
  const __m128i colons =
      _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)), _mm_set1_epi8(':'));
  return _mm_and_si128(colons, ends);
}
#endif

// Bit i is set when byte i of the block is ':' and the byte before it may end
// a scheme. The byte before the block must be readable. Examines `count`
// bytes (at most kColonBlock): the tail of a read that fills no block.
inline std::uint64_t schemeColons(const char* block, std::size_t count) {
  std::uint64_t bits = 0;
  for (std::size_t i = 0; i < count; ++i) {
    // block - 1 + i, not block + (i - 1): at i = 0 the unsigned i - 1 wraps.
    const bool hit = block[i] == ':' && mayEndScheme(static_cast<unsigned char>(*(block - 1 + i)));
    bits |= std::uint64_t{hit} << i;
  }
  return bits;
}

// The marks schemeColons gives the first block of kColonBlock bytes from
// `from` on that holds a colon a scheme may end in, `from` moved to that
// block; 0 when no full block below `limit` holds one, `from` moved to where
// the full blocks end. Colons after other letters are common in text, and
// each stop costs a mispredicted branch: this loop passes them by, alone,
// with its few values in registers. The byte before `from` must be readable.
// Sixteen bytes a compare, or one byte at a time without SSE2.
inline std::uint64_t skipToSchemeColonsBy16(const char* data, std::size_t& from,
                                            std::size_t limit) {
  for (; from + kColonBlock <= limit; from += kColonBlock) {
#if defined(__SSE2__)
    const char* block = data + from;
    const __m128i lanes[4] = {schemeColonLanes(block), schemeColonLanes(block + 16),
                              schemeColonLanes(block + 32), schemeColonLanes(block + 48)};
    const __m128i any =
        _mm_or_si128(_mm_or_si128(lanes[0], lanes[1]), _mm_or_si128(lanes[2], lanes[3]));
    if (_mm_movemask_epi8(any) == 0) continue;
    // The lanes just tested give the marks: no second pass over the block.
    std::uint64_t bits = 0;
    for (std::size_t part = 0; part < 4; ++part) {
      bits |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(lanes[part]))}
              << (16 * part);
    }
    return bits;
#else
    if (const std::uint64_t bits = schemeColons(data + from, kColonBlock)) return bits;
#endif
  }
  return 0;
}

#if defined(TAMBERLIN_MODERN_AVX2)
// schemeColonLanes for the 32 bytes at `at`.
__attribute__((target("avx2"))) inline __m256i schemeColonLanes32(const char* at) {
  const __m256i before = _mm256_or_si256(
      _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at - 1)), _mm256_set1_epi8(0x20));
  const __m256i ends =
      _mm256_or_si256(_mm256_or_si256(_mm256_cmpeq_epi8(before, _mm256_set1_epi8('p')),
                                      _mm256_cmpeq_epi8(before, _mm256_set1_epi8('s'))),
                      _mm256_cmpeq_epi8(before, _mm256_set1_epi8('o')));
  const __m256i colons = _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)),
                                           _mm256_set1_epi8(':'));
  return _mm256_and_si256(colons, ends);
}

// skipToSchemeColonsBy16, thirty-two bytes a compare.
__attribute__((target("avx2"))) inline std::uint64_t skipToSchemeColonsBy32(const char* data,
                                                                            std::size_t& from,
                                                                            std::size_t limit) {
  for (; from + kColonBlock <= limit; from += kColonBlock) {
    const __m256i low = schemeColonLanes32(data + from);
    const __m256i high = schemeColonLanes32(data + from + 32);
    const __m256i any = _mm256_or_si256(low, high);
    if (_mm256_testz_si256(any, any)) continue;
    return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(low))} |
           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(high))} << 32;
  }
  return 0;
}

inline bool hasAvx2() {
  // Asked once: the answer is kept, and a static initializer may run before
  // the processor's features are read, hence the explicit init.
  static const bool has = (__builtin_cpu_init(), __builtin_cpu_supports("avx2") != 0);
  return has;
}
#endif

// skipToSchemeColonsBy16, or By32 where the processor allows.
inline std::uint64_t skipToSchemeColons(const char* data, std::size_t& from, std::size_t limit) {
#if defined(TAMBERLIN_MODERN_AVX2)
  if (hasAvx2()) return skipToSchemeColonsBy32(data, from, limit);
#endif
  return skipToSchemeColonsBy16(data, from, limit);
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
// the address; `length` when there is none. Sixteen bytes a step, or one at a
// time without SSE2.
inline std::size_t plainRunEndBy16(const char* data, std::size_t from, std::size_t length) {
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

#if defined(TAMBERLIN_MODERN_AVX2)
// Two tables of sixteen that tell the plain run bytes by their halves: a byte
// is plain when the entry of its low nibble and that of its high nibble share
// a bit. Each high nibble below 8 has a bit of its own, set in the entries of
// the low nibbles that make a plain byte with it.
struct NibbleTables {
  std::array<std::uint8_t, 16> low;
  std::array<std::uint8_t, 16> high;
};
constexpr NibbleTables plainRunNibbles() {
  NibbleTables tables{};
  for (int high = 0; high < 8; ++high) {
    for (int low = 0; low < 16; ++low) {
      if (!modern::isPlainRunByte(static_cast<unsigned char>(16 * high + low))) continue;
      tables.high[high] = static_cast<std::uint8_t>(1 << high);
      tables.low[low] |= static_cast<std::uint8_t>(1 << high);
    }
  }
  return tables;
}
inline constexpr NibbleTables kPlainRunNibbles = plainRunNibbles();

// plainRunEndBy16, thirty-two bytes a step: two table lookups and an AND
// classify them all, where separate compares would take a dozen.
__attribute__((target("avx2"))) inline std::size_t plainRunEndBy32(const char* data,
                                                                   std::size_t from,
                                                                   std::size_t length) {
  const __m256i low = _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(kPlainRunNibbles.low.data())));
  const __m256i high = _mm256_broadcastsi128_si256(
      _mm_loadu_si128(reinterpret_cast<const __m128i*>(kPlainRunNibbles.high.data())));
  const __m256i nibble = _mm256_set1_epi8(0x0F);
  for (; from + 32 <= length; from += 32) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(data + from));
    // A byte of 0x80 or above looks up 0 among the low entries: it ends the plain run.
    const __m256i plain = _mm256_and_si256(
        _mm256_shuffle_epi8(low, bytes),
        _mm256_shuffle_epi8(high, _mm256_and_si256(_mm256_srli_epi16(bytes, 4), nibble)));
    const auto ends = static_cast<std::uint32_t>(
        _mm256_movemask_epi8(_mm256_cmpeq_epi8(plain, _mm256_setzero_si256())));
    if (ends != 0) return from + static_cast<std::size_t>(__builtin_ctz(ends));
  }
  return plainRunEndBy16(data, from, length);
}
#endif

// plainRunEndBy16, or By32 where the processor allows.
inline std::size_t plainRunEnd(const char* data, std::size_t from, std::size_t length) {
#if defined(TAMBERLIN_MODERN_AVX2)
  if (hasAvx2()) return plainRunEndBy32(data, from, length);
#endif
  return plainRunEndBy16(data, from, length);
}

}  // namespace tamberlin::modernblocks
