#include "core/byte_blocks.h"

#include <gtest/gtest.h>

#include <string>

#include "core/scanner.h"

namespace tamberlin {
namespace {

using byteblocks::endsToken;

// Every byte value in every position of a block, so each vector lane meets
// each value: a block of address bytes with one byte put in at `at`.
std::string blockWith(int byte, std::size_t at, std::size_t size) {
  std::string block(size, 'a');
  block[at] = static_cast<char>(byte);
  return block;
}

TEST(ByteBlocksTest, TokenEndsExactlyAtTheBytesOutsideTheAddressSet) {
  for (int value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    ASSERT_EQ(endsToken(byte), !isAddressChar(addressCharSet(), byte)) << value;
    for (std::size_t at = 0; at < 40; ++at) {
      const std::string block = blockWith(value, at, 40);
      const std::size_t expected = endsToken(byte) ? at : block.size();
      ASSERT_EQ(byteblocks::tokenEnd(block.data(), 0, block.size()), expected)
          << value << " at " << at;
      // Starting past the byte never sees it.
      ASSERT_EQ(byteblocks::tokenEnd(block.data(), at + 1, block.size()), block.size());
    }
  }
}

// Blocks of 64 bytes go through the vector path when a byte precedes them;
// shorter ones and those at the start take the plain loop. Both must agree.
TEST(ByteBlocksTest, PrefixColonsMarkExactlyTheColonsThatFollowAP) {
  for (const std::size_t count : {std::size_t{64}, std::size_t{63}, std::size_t{2}}) {
    for (const std::size_t lead : {std::size_t{0}, std::size_t{1}}) {
      for (int value = 0; value < 256; ++value) {
        for (std::size_t at = 0; at + 1 < count; ++at) {
          // `value` at `at`, a colon after it; a lone colon elsewhere never counts.
          std::string buffer = std::string(lead, 'a') + blockWith(value, at, count);
          buffer[lead + at + 1] = ':';
          if (at != 0) buffer[lead + 0] = ':';
          const char* block = buffer.data() + lead;
          const bool pee = value == 'p' || value == 'P';
          const std::uint64_t expected = pee ? std::uint64_t{1} << (at + 1) : 0;
          ASSERT_EQ(byteblocks::prefixColons(buffer.data(), block, count), expected)
              << value << " at " << at << " of " << count << " after " << lead;
        }
      }
    }
  }
}

TEST(ByteBlocksTest, PrefixColonsSeeThePBeforeTheBlockOnlyWithinTheBuffer) {
  for (const std::size_t count : {std::size_t{64}, std::size_t{5}}) {
    std::string buffer = "p" + std::string(count, 'a');
    buffer[1] = ':';
    EXPECT_EQ(byteblocks::prefixColons(buffer.data(), buffer.data() + 1, count), 1u) << count;
    EXPECT_EQ(byteblocks::prefixColons(buffer.data() + 1, buffer.data() + 1, count), 0u) << count;
  }
}

}  // namespace
}  // namespace tamberlin
