// The list under the modern address forms: entries are the same only when
// byte-equal, and stand in the locale's order of their UTF-8 text.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/sorted_string_list.h"

namespace tamberlin {
namespace {

using ::testing::ElementsAreArray;

struct ModernAddCase {
  const char* locale;
  std::vector<std::string> added;
  std::vector<std::string> entries;
};

// "\xc3\xa4" is a-umlaut in UTF-8; Swedish sorts it after z, German with a.
TEST(ModernListTest, KeepsCaseVariantsApartInTheLocalesOrder) {
  const ModernAddCase cases[] = {
      {"",
       {"http://a.example/index.html", "http://a.example/Index.html",
        "http://a.example/index.html"},
       {"http://a.example/Index.html", "http://a.example/index.html"}},
      {"de",
       {"http://b\xc3\xa4.de", "http://z.de", "http://a.de", "http://A.de"},
       {"http://A.de", "http://a.de", "http://b\xc3\xa4.de", "http://z.de"}},
      {"sv",
       {"http://\xc3\xa4.se", "http://z.se", "http://a.se"},
       {"http://a.se", "http://z.se", "http://\xc3\xa4.se"}},
      // A byte outside UTF-8 collates as U+FFFD; the bytes still tell texts apart.
      {"",
       {"http://x.example/\xff", "http://x.example/\xfe", "http://x.example/a"},
       {"http://x.example/a", "http://x.example/\xfe", "http://x.example/\xff"}},
  };
  for (const ModernAddCase& c : cases) {
    const Collation collation(c.locale, AddressForms::Modern);
    SortedStringList one(collation);
    for (const std::string& text : c.added) one.add(text);
    EXPECT_THAT(one.entries(), ElementsAreArray(c.entries)) << c.locale;
    SortedStringList all(collation);
    all.addAll(c.added);
    EXPECT_THAT(all.entries(), ElementsAreArray(c.entries)) << c.locale;
  }
}

TEST(ModernListTest, FindsAndComparesWithCase) {
  const Collation collation("", AddressForms::Modern);
  SortedStringList list(collation);
  list.addAll({"http://a.example/X", "http://a.example/x"});
  EXPECT_EQ(list.count(), 2u);
  EXPECT_EQ(list.indexOf("http://a.example/X"), 0);
  EXPECT_EQ(list.indexOf("http://a.example/x"), 1);
  EXPECT_EQ(list.indexOf("HTTP://A.EXAMPLE/X"), -1);
  list.deleteExact({"http://a.example/x"});
  EXPECT_THAT(list.entries(), ElementsAreArray({"http://a.example/X"}));
}

std::vector<std::string> randomModernTexts(std::mt19937& random, std::size_t count) {
  static const std::string pieces[] = {
      "a",  "A",        "b", "B",        "\xc3\xa4",     "\xc3\x84", "z",   "Z",
      ".",  "-",        "/", "\xc2\xad", "ch",           "CH",       "cs",  "ccs",
      "aa", "\xc3\xa5", "I", "i",        "\xe4\xbe\x8b", "\xff",     "?q=1",
      "\xc3\xbc", "\xc3\x9c", "ss", "\xc3\x9f", "\xc3\xa9", "\xc5\x82", "\xe1\xba\xa1"};
  std::uniform_int_distribution<std::size_t> length(0, 4);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < count; ++i) {
    std::string text = "https://";
    for (std::size_t n = length(random); n > 0; --n) text += pieces[pick(random)];
    texts.push_back(text);
  }
  return texts;
}

// The bulk merge sorts plain texts by short keys, accented ones by accent
// keys and the rest by ICU's keys; all must give what adding one by one gives,
// and the comparison must agree with the collator's.
TEST(ModernListTest, AddingAllEqualsAddingOneByOne) {
  for (const char* locale : {"", "sv", "cs", "hu", "da", "tr"}) {
    const Collation collation(locale, AddressForms::Modern);
    std::mt19937 random(2025);
    for (int round = 0; round < 30; ++round) {
      const std::vector<std::string> texts = randomModernTexts(random, 1 + round * 10);
      SortedStringList expected(collation);
      for (const std::string& text : texts) expected.add(text);
      SortedStringList all(collation);
      all.addAll(texts);
      ASSERT_EQ(all.entries(), expected.entries()) << locale << " round " << round;
      const auto& entries = expected.entries();
      for (std::size_t i = 1; i < entries.size(); ++i) {
        ASSERT_LT(collation.collatorCompare(entries[i - 1], entries[i]), 0) << locale;
        ASSERT_LT(collation.sortKey(entries[i - 1]), collation.sortKey(entries[i])) << locale;
      }
    }
  }
}

// Thousands of texts without a short key are keyed and sorted on a thread of
// their own, beside the plain ones, and thousands of accented ones merged on
// two threads: still what adding one by one gives, in the collator's order.
TEST(ModernListTest, ALongMergeEqualsAddingOneByOne) {
  for (const char* locale : {"", "sv"}) {
    const Collation collation(locale, AddressForms::Modern);
    std::mt19937 random(7);
    const std::vector<std::string> texts = randomModernTexts(random, 20000);
    SortedStringList expected(collation);
    for (const std::string& text : texts) expected.add(text);
    SortedStringList all(collation);
    all.addAll(texts);
    ASSERT_EQ(all.entries(), expected.entries()) << locale;
    const auto& entries = all.entries();
    for (std::size_t i = 1; i < entries.size(); ++i) {
      ASSERT_LT(collation.collatorCompare(entries[i - 1], entries[i]), 0) << locale;
    }
  }
}

}  // namespace
}  // namespace tamberlin
