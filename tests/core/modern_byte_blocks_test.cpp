#include "core/modern_byte_blocks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tamberlin {
namespace {

using Skip = std::uint64_t (*)(const char*, std::size_t&, std::size_t);

// Every form of the skip this processor runs.
std::vector<Skip> skips() {
  std::vector<Skip> forms = {modernblocks::skipToSchemeColonsBy16};
#if defined(TAMBERLIN_MODERN_AVX2)
  if (modernblocks::hasAvx2()) forms.push_back(modernblocks::skipToSchemeColonsBy32);
#endif
  return forms;
}

using RunEnd = std::size_t (*)(const char*, std::size_t, std::size_t);

// Every form of the plain run's end this processor runs.
std::vector<RunEnd> runEnds() {
  std::vector<RunEnd> forms = {modernblocks::plainRunEndBy16};
#if defined(TAMBERLIN_MODERN_AVX2)
  if (modernblocks::hasAvx2()) forms.push_back(modernblocks::plainRunEndBy32);
#endif
  return forms;
}

// Every byte value in every lane of two steps and the tail after them: plain
// address bytes with one byte put in.
TEST(ModernByteBlocksTest, PlainRunsEndExactlyAtTheBytesThatNeedAThought) {
  const std::string rfc3986 = "-._~:/?#@!$&'*+,;=%";
  constexpr std::size_t kLength = 72;
  for (int value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    const bool letterOrDigit = (value >= 'a' && value <= 'z') || (value >= 'A' && value <= 'Z') ||
                               (value >= '0' && value <= '9');
    const bool plain = letterOrDigit || (value != 0 && rfc3986.find(byte) != std::string::npos);
    ASSERT_EQ(modern::isPlainRunByte(byte), plain) << value;
    for (std::size_t at = 0; at < kLength; ++at) {
      std::string block(kLength, 'a');
      block[at] = static_cast<char>(value);
      for (const RunEnd runEnd : runEnds()) {
        ASSERT_EQ(runEnd(block.data(), 0, block.size()), plain ? kLength : at)
            << value << " at " << at;
      }
    }
  }
}

// A whole block takes each form of the skip, a shorter one the plain loop.
TEST(ModernByteBlocksTest, SchemeColonsMarkTheColonsAfterPSOrO) {
  const std::vector<Skip> forms = skips();
  for (std::size_t form = 0; form <= forms.size(); ++form) {
    const std::size_t count = form < forms.size() ? modernblocks::kColonBlock : 63;
    for (int before = 0; before < 256; ++before) {
      for (std::size_t at = 0; at < count; ++at) {
        std::string text(count + 1, 'x');
        text[at] = static_cast<char>(before);
        text[at + 1] = ':';
        std::size_t from = 1;
        const std::uint64_t bits = form < forms.size()
                                       ? forms[form](text.data(), from, text.size())
                                       : modernblocks::schemeColons(text.data() + 1, count);
        const char lower = static_cast<char>(before | 0x20);
        const bool hit = lower == 'p' || lower == 's' || lower == 'o';
        ASSERT_EQ(bits, hit ? std::uint64_t{1} << at : 0)
            << "form " << form << ", " << before << " at " << at;
      }
    }
  }
}

// Four blocks after the byte before them: the skip stops at the block of the
// first colon after a 'p', an 's' or an 'o' and marks it there, and runs past
// any other colon.
TEST(ModernByteBlocksTest, SkippingStopsAtTheFirstBlockWithASchemeColon) {
  constexpr std::size_t kBlocks = 4;
  const std::size_t end = 1 + kBlocks * modernblocks::kColonBlock;
  for (const char before : {'p', 'S', 'o', 'e', ':'}) {
    const char lower = static_cast<char>(before | 0x20);
    const bool hit = lower == 'p' || lower == 's' || lower == 'o';
    for (std::size_t colon = 1; colon < end; ++colon) {
      std::string text(end, 'x');
      text[colon - 1] = before;
      text[colon] = ':';
      const std::size_t block =
          1 + (colon - 1) / modernblocks::kColonBlock * modernblocks::kColonBlock;
      for (const Skip skip : skips()) {
        std::size_t from = 1;
        const std::uint64_t bits = skip(text.data(), from, end);
        ASSERT_EQ(from, hit ? block : end) << before << " at " << colon;
        ASSERT_EQ(bits, hit ? std::uint64_t{1} << (colon - block) : 0) << before << " at " << colon;
      }
    }
  }
}

}  // namespace
}  // namespace tamberlin
