/*
 * Checks that bytes read ahead from a source reach the caller complete and in order. The tests put
 * an in-memory source behind a ReadAhead and pull chunks with next(), where an empty chunk means
 * the end and a failed read surfaces as a Failure. The source is declared before its reader so
 * that it outlives it.
 */
#include "core/read_ahead.h"

#include <gtest/gtest.h>

#include <string>

#include "core/failure.h"
#include "tests/core/memory_source.h"

namespace tamberlin {
namespace {

using testing::MemorySource;

std::string patterned(std::size_t size) {
  std::string bytes(size, '\0');
  // Since 7 and 26 share no factor, the letters repeat only after 26 bytes (a, h, o, v, c and so
  // on), so text shifted by a 100-byte chunk no longer matches.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i * 7 % 26);
  return bytes;
}

// Reads the whole source through `reads`, checking no read exceeds `capacity`.
std::string drain(ReadAhead& reads, std::size_t capacity) {
  std::string got;
  for (auto bytes = reads.next(); !bytes.empty(); bytes = reads.next()) {
    EXPECT_LE(bytes.size(), capacity);
    got.append(bytes.data(), bytes.size());
  }
  return got;
}

TEST(ReadAheadTest, HandsOutEveryByteInOrder) {
  const std::string bytes = patterned(100000);
  for (const std::size_t capacity :
       {std::size_t{1}, std::size_t{3}, std::size_t{4096}, std::size_t{1} << 20}) {
    MemorySource source(bytes);
    ReadAhead reads(source, capacity);
    EXPECT_EQ(drain(reads, capacity), bytes) << capacity;
    EXPECT_TRUE(reads.next().empty());
  }
  MemorySource empty("");
  ReadAhead reads(empty, 16);
  EXPECT_TRUE(reads.next().empty());
}

TEST(ReadAheadTest, AFailedReadIsThrownAfterTheBytesReadBeforeIt) {
  const std::string bytes = patterned(5000);
  // With 100-byte buffers, 0 fails before any data, 1000 right after ten full chunks and 1001 one
  // byte into the eleventh.
  for (const std::size_t failAfter : {std::size_t{0}, std::size_t{1000}, std::size_t{1001}}) {
    MemorySource source(bytes, failAfter);
    ReadAhead reads(source, 100);
    std::string got;
    try {
      for (auto chunk = reads.next(); !chunk.empty(); chunk = reads.next()) {
        got.append(chunk.data(), chunk.size());
      }
      ADD_FAILURE() << "no failure after " << failAfter;
    } catch (const Failure&) {
    }
    EXPECT_EQ(got, bytes.substr(0, failAfter));
    EXPECT_THROW(reads.next(), Failure);
  }
}

// Both readers are destroyed with data still unread, so a destructor that waited for the scan
// would hang here.
TEST(ReadAheadTest, StopsWhenTheScanGivesUpEarly) {
  const std::string bytes = patterned(1 << 16);
  MemorySource source(bytes);
  { ReadAhead untouched(source, 64); }
  ReadAhead reads(source, 64);
  // The reader is now waiting for a buffer the scan will never give back.
  EXPECT_EQ(reads.next().size(), 64u);
}

}  // namespace
}  // namespace tamberlin
