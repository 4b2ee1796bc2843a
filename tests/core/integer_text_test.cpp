/*
 * Feeds tables of texts to parseInteger, one test case per row, and checks the value or the exact
 * message of the Failure thrown. A last test does the same for toSmallInt at the edges of its
 * range.
 */
#include "core/integer_text.h"

#include <gtest/gtest.h>

#include <string>

#include "core/failure.h"

namespace tamberlin {
namespace {

struct Readable {
  const char* text;
  std::int32_t value;
};

class StrToIntReads : public ::testing::TestWithParam<Readable> {};

TEST_P(StrToIntReads, PlainDecimalIntegers) {
  EXPECT_EQ(parseInteger(GetParam().text), GetParam().value);
}

// The lowest value is written as a subtraction because 2147483648 does not fit an int literal, and
// the minus would apply only afterwards.
INSTANTIATE_TEST_SUITE_P(Cases, StrToIntReads,
                         ::testing::Values(Readable{"0", 0}, Readable{"30000", 30000},
                                           Readable{"-1", -1}, Readable{"+7", 7},
                                           Readable{"007", 7}, Readable{"-0", 0},
                                           Readable{"2147483647", 2147483647},
                                           Readable{"-2147483648", -2147483647 - 1}));

class StrToIntRefuses : public ::testing::TestWithParam<const char*> {};

TEST_P(StrToIntRefuses, AnythingElseWithTheTextInTheMessage) {
  const std::string text = GetParam();
  try {
    parseInteger(text);
    // Reached only when nothing was thrown.
    FAIL() << "accepted '" << text << "'";
  } catch (const Failure& failure) {
    EXPECT_EQ(std::string(failure.what()), "'" + text + "' is not a valid integer value");
  }
}

// 2147483648 and -2147483649 lie one past either end of the range; the row of nines overflows a
// signed 64-bit integer too.
INSTANTIATE_TEST_SUITE_P(Cases, StrToIntRefuses,
                         ::testing::Values("", "abc", "-", "+", "+-5", "-+5", "--5", " 5", "5 ",
                                           "1,000", "30000x", "$10", "0x10", "1e3", "2147483648",
                                           "-2147483649", "99999999999999999999"));

TEST(ToSmallInt, KeepsTheSixteenBitRangeAndRefusesBeyondIt) {
  EXPECT_EQ(toSmallInt(32767), 32767);
  EXPECT_EQ(toSmallInt(-32768), -32768);
  // The first two values are the nearest ones outside -32768 to 32767.
  for (std::int32_t outside : {32768, -32769, 40000}) {
    try {
      toSmallInt(outside);
      FAIL() << outside;
    } catch (const Failure& failure) {
      EXPECT_STREQ(failure.what(), "Range check error");
    }
  }
}

}  // namespace
}  // namespace tamberlin
