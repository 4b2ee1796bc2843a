#include "core/collation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace tamberlin {
namespace {

int sign(int value) { return (value > 0) - (value < 0); }

// Sets locale variables for one test and puts the old values back.
class ScopedEnvironment {
 public:
  void set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        setenv(it->first, it->second->c_str(), 1);
      } else {
        unsetenv(it->first);
      }
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST(CollationLocaleId, PosixNamesBecomeIcuIds) {
  const std::pair<const char*, const char*> cases[] = {
      {"en_US.UTF-8@euro", "en_US"},
      {"de_DE.ISO-8859-1", "de_DE"},
      {"de_DE@euro", "de_DE"},
      {"sv_SE", "sv_SE"},
      {"C", ""},
      {"POSIX", ""},
      {"C.UTF-8", ""},
      {"", ""},
  };
  for (const auto& [posix, icu] : cases) EXPECT_EQ(Collation::icuLocaleId(posix), icu) << posix;
}

struct OrderCase {
  const char* a;
  const char* b;
  int expected;  // sign of compare(a, b)
};

void expectOrder(const Collation& collation, const std::vector<OrderCase>& cases,
                 const char* locale) {
  for (const auto& c : cases) {
    EXPECT_EQ(sign(collation.compare(c.a, c.b)), c.expected)
        << locale << ": " << c.a << " ? " << c.b;
    EXPECT_EQ(sign(collation.compare(c.b, c.a)), -c.expected)
        << locale << ": " << c.b << " ? " << c.a;
    EXPECT_EQ(sign(collation.sortKey(c.a).compare(collation.sortKey(c.b))), c.expected)
        << locale << " keys: " << c.a << " ? " << c.b;
  }
}

// "\xe4" is a-umlaut and "\xe9" e-acute in ISO-8859-1.
TEST(CollationOrder, RootIgnoresCaseButNotAccentsOrPunctuation) {
  expectOrder(Collation(""),
              {
                  {"http://Foo.com", "http://foo.com", 0},
                  {"HTTP://FOO.COM", "http://foo.com", 0},
                  {"http://a.com", "http://B.com", -1},
                  {"http://B.com", "http://c.com", -1},
                  {"http://e.com", "http://\xe9.com", -1},
                  {"http://\xc9.com", "http://\xe9.com", 0},
                  {"http://a-b.com", "http://ab.com", -1},
                  {"http://a b", "http://ab", -1},
                  {"http://1.com", "http://a.com", -1},
                  {"http://a.com", "http://a.com/", -1},
                  {"ftp://z", "http://a", -1},
                  {"http://\xe4.com", "http://z.com", -1},
                  {"", "a", -1},
              },
              "root");
}

TEST(CollationOrder, FollowsTheLocale) {
  expectOrder(Collation("sv"),
              {
                  {"http://z.se", "http://\xe4.se", -1},
                  {"http://\xc4.se", "http://\xe4.se", 0},
                  {"http://a.se", "http://z.se", -1},
              },
              "sv");
  expectOrder(Collation("de_DE.UTF-8"),
              {
                  {"http://\xe4.de", "http://z.de", -1},
                  {"http://a.de", "http://\xe4.de", -1},
                  {"http://\xc4.de", "http://\xe4.de", 0},
              },
              "de");
  expectOrder(Collation("en_US"), {{"http://Foo.com", "http://foo.com", 0}}, "en_US");
}

struct EqualityCase {
  const char* locale;
  const char* a;
  const char* b;
  bool sameEntry;
};

// Two entries are the same only when they are equal without regard to case.
// The collation ranks more texts equal than that (an ignorable soft hyphen,
// compatibility forms such as "\xaa" and "\xb2", the contractions of Hungarian
// and Danish); each such pair must stay two entries, in a fixed order.
TEST(CollationEquality, OnlyTextsEqualWithoutRegardToCaseAreTheSame) {
  const EqualityCase cases[] = {
      {"",
       "http://co\xad"
       "op.example/",
       "http://coop.example/", false},
      {"", "http://a\xaa.example/", "http://aa.example/", false},
      {"", "http://x\xb2.example/", "http://x2.example/", false},
      {"", "http://x\xb9.example/", "http://X1.example/", false},
      {"",
       "http://a\xa0"
       "b.example/",
       "http://a b.example/", false},
      {"", "HTTP://Coop.Example/", "http://coop.example/", true},
      {"", "http://\xc9t\xc9.example/", "http://\xe9t\xe9.example/", true},
      {"en_US", "http://x\xb2.example/", "http://x2.example/", false},
      {"de",
       "http://co\xad"
       "op.example/",
       "http://coop.example/", false},
      {"de", "http://\xc4rger.example/", "http://\xe4rger.example/", true},
      {"hu_HU.UTF-8", "http://cscs.example/", "http://ccs.example/", false},
      {"hu_HU.UTF-8", "http://lyly.example/", "http://lly.example/", false},
      {"hu_HU.UTF-8", "http://nyny.example/", "http://NNY.example/", false},
      {"hu_HU.UTF-8", "http://CCS.example/", "http://ccs.example/", true},
      {"hu_HU.UTF-8", "http://Lyly.example/", "http://lyLY.example/", true},
      {"da", "http://aa.example.dk/", "http://\xe5.example.dk/", false},
      {"da", "http://AA.example.dk/", "http://aa.example.dk/", true},
      // Turkish keeps dotted i (capital U+0130) and dotless i (small U+0131)
      // apart as two letters, and its capital I is the dotless one's: "I" and
      // "i" differ by more than case there, so both entries stay.
      {"tr", "http://I.example/", "http://i.example/", false},
      {"tr", "http://WIKI.example/", "http://wiki.example/", false},
      {"tr",
       "http://\xc7"
       "A.example/",
       "http://\xe7"
       "a.example/",
       true},
      {"tr", "http://x\xb2.example/", "http://x2.example/", false},
  };
  for (const EqualityCase& c : cases) {
    const Collation collation(c.locale);
    const std::string context = std::string(c.locale) + ": " + c.a + " ? " + c.b;
    const int forward = sign(collation.compare(c.a, c.b));
    EXPECT_EQ(forward == 0, c.sameEntry) << context;
    EXPECT_EQ(sign(collation.compare(c.b, c.a)), -forward) << context;
    EXPECT_EQ(sign(collation.collatorCompare(c.a, c.b)), forward) << context;
    EXPECT_EQ(sign(collation.sortKey(c.a).compare(collation.sortKey(c.b))), forward) << context;
  }
}

// Turkish orders its capital I with the dotless letter, between h and i.
TEST(CollationEquality, TurkishCapitalIComesBeforeSmallI) {
  expectOrder(Collation("tr"),
              {
                  {"http://h.example/", "http://I.example/", -1},
                  {"http://I.example/", "http://i.example/", -1},
                  {"http://i.example/", "http://j.example/", -1},
              },
              "tr");
}

TEST(CollationEnvironment, CLocaleStillIgnoresCase) {
  ScopedEnvironment env;
  env.set("LC_ALL", "C");
  const Collation collation = Collation::fromEnvironment();
  EXPECT_EQ(collation.compare("http://Foo.com", "http://foo.com"), 0);
  // Code point order would put every capital before every small letter.
  EXPECT_LT(collation.compare("http://a.com", "http://B.com"), 0);
}

TEST(CollationEnvironment, LcAllWinsOverLcCollateWinsOverLang) {
  ScopedEnvironment env;
  env.set("LC_ALL", "sv_SE.UTF-8");
  env.set("LC_COLLATE", "C");
  env.set("LANG", "C");
  EXPECT_GT(Collation::fromEnvironment().compare("\xe4", "z"), 0);
  env.set("LC_ALL", "");
  EXPECT_LT(Collation::fromEnvironment().compare("\xe4", "z"), 0);
  env.set("LC_COLLATE", nullptr);
  env.set("LANG", "sv_SE");
  EXPECT_GT(Collation::fromEnvironment().compare("\xe4", "z"), 0);
}

std::string randomText(std::mt19937& random, const std::string& alphabet, std::size_t maxLength) {
  std::uniform_int_distribution<std::size_t> length(0, maxLength);
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string text;
  for (std::size_t n = length(random); n > 0; --n) text.push_back(alphabet[pick(random)]);
  return text;
}

std::string printableAscii() {
  std::string all;
  for (char c = 0x20; c <= 0x7e; ++c) all.push_back(c);
  return all;
}

// A text's short key, its bytes' ranks one for one, then (after a zero, which
// no rank is) its tie key.
std::string shortKey(const Collation& collation, std::string_view text) {
  std::string key;
  for (char c : text)
    key += static_cast<char>(collation.shortKeyRanks()[static_cast<unsigned char>(c)]);
  key += '\0';
  for (char c : text)
    key += static_cast<char>(collation.shortKeyTieRanks()[static_cast<unsigned char>(c)]);
  return key;
}

// compare() and the short keys skip ICU for plain ASCII; they must agree with
// ICU everywhere, including locales with contractions of plain letters.
TEST(CollationShortcut, AgreesWithTheCollatorOnAscii) {
  const std::string alphabets[] = {printableAscii(), "aAbBcChHiIlLsSzZvVwWyY.-/:_ 04"};
  for (const char* locale : {"", "en_US", "de", "sv", "cs", "da", "tr", "hu", "fr_CA", "ja"}) {
    const Collation collation(locale);
    std::mt19937 random(42);
    int shortKeys = 0;
    for (int i = 0; i < 20000; ++i) {
      const std::string& alphabet = alphabets[i % 2];
      const std::string a = randomText(random, alphabet, 8);
      std::string b = i % 4 < 2 ? randomText(random, alphabet, 8) : a;
      if (i % 4 == 3 && !b.empty()) b[random() % b.size()] ^= 0x20;  // flip case or more
      const int expected = sign(collation.collatorCompare(a, b));
      ASSERT_EQ(sign(collation.compare(a, b)), expected) << locale << ": " << a << " ? " << b;
      if (collation.hasShortKey(a) && collation.hasShortKey(b)) {
        ++shortKeys;
        ASSERT_EQ(sign(shortKey(collation, a).compare(shortKey(collation, b))), expected)
            << locale << ": " << a << " ? " << b;
      }
    }
    if (std::string(locale).empty()) {
      EXPECT_GT(shortKeys, 10000);
    }
  }
}

// Texts of plain letters mixed with UTF-8 characters that join them in some
// locale's contractions or change their weight: combining marks, the Catalan
// middle dot, a precomposed letter. compare() settles many such pairs at their
// first plain difference, and must still agree with ICU.
TEST(CollationShortcut, AgreesWithTheCollatorWhereOtherCharactersFollow) {
  const std::vector<std::string> pieces = {"a",        "A",        "c",        "l",       "L",
                                           "o",        "z",        "h",        ".",       "/",
                                           "\xcc\x88", "\xcc\x81", "\xc2\xb7", "\xc3\xa4"};
  for (const char* locale : {"", "sv", "ca", "pl", "cs", "da", "tr"}) {
    const Collation collation(locale, AddressForms::Modern);
    std::mt19937 random(11);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    const auto text = [&] {
      std::string made = "http://";
      for (int n = 0; n < 5; ++n) made += pieces[pick(random)];
      return made;
    };
    for (int i = 0; i < 5000; ++i) {
      const std::string a = text();
      const std::string b = text();
      ASSERT_EQ(sign(collation.compare(a, b)), sign(collation.collatorCompare(a, b)))
          << locale << ": " << a << " ? " << b;
    }
  }
}

// The UTF-8 bytes of a code point.
std::string utf8(char32_t c) {
  std::string bytes;
  if (c < 0x80) {
    bytes.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    bytes.push_back(static_cast<char>(0xc0 | (c >> 6)));
    bytes.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  } else {
    bytes.push_back(static_cast<char>(0xe0 | (c >> 12)));
    bytes.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
    bytes.push_back(static_cast<char>(0x80 | (c & 0x3f)));
  }
  return bytes;
}

std::string accentKey(const Collation& collation, std::string_view text) {
  std::string key(2 * text.size(), '\0');
  auto* out = reinterpret_cast<unsigned char*>(key.data());
  std::size_t length = collation.writeAccentKey(text, out, key.size());
  if (length >= key.size()) {
    key.resize(length);
    out = reinterpret_cast<unsigned char*>(key.data());
    length = collation.writeAccentKey(text, out, key.size());
  }
  key.resize(length);
  return key;
}

// Letters with accents, letters ICU weighs as two ("\u00df" as "ss"), letters
// of their own in some locales ("\u00e5", "\u00f8", "\u0131"), combining marks,
// a middle dot and letters of other scripts, among plain characters that some
// locale contracts ("ch", "cs", "ll", "dz", and with "\u017e", Croatian "d")
// or ranks apart ("i", "I"): where
// two texts both have accent keys, the keys' order must be the collator's,
// and compare() must agree with the collator everywhere.
TEST(CollationAccentKeys, OrderLikeTheCollator) {
  std::vector<std::string> pieces = {"a", "A", "c", "C", "h", "s", "z", "l", "d", "i", "I",
                                     "u", "e", "o", "y", ".", "/", "-", "0", "9", "_", "~",
                                     "\xcc\x88", "\xcc\x81", "\xc2\xb7", "\xce\xb1", "\xd0\xb4",
                                     "\xc5\xbe", "\xc5\xbd"};
  for (char32_t c = 0xc0; c < 0x250; c += 3) pieces.push_back(utf8(c));
  for (char32_t c = 0x1e00; c < 0x1f00; c += 7) pieces.push_back(utf8(c));
  // French Canadian compares accents from the end; Czech, Slovak, Hungarian,
  // Welsh and Ewe contract "ch", "cs", "th" or "ts", so "http" has no key there.
  const std::set<std::string> unkeyed = {"fr_CA", "cs", "sk", "hu", "cy", "ee"};
  for (const std::string locale :
       {"", "de", "sv", "fr", "fr_CA", "cs", "sk", "da", "tr", "vi", "pl", "hu", "es", "ca", "lt",
        "hr", "cy", "ee"}) {
    const Collation collation(locale, AddressForms::Modern);
    std::mt19937 random(5);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> plainOrNot(0, 3);
    const auto text = [&] {
      std::string made = "http://";
      for (int n = 0; n < 6; ++n) made += plainOrNot(random) == 0 ? pieces[pick(random)] : "u";
      return made;
    };
    int keyed = 0;
    for (int i = 0; i < 6000; ++i) {
      const std::string a = text();
      std::string b = i % 3 == 0 ? a : text();
      if (i % 3 == 0) b[7 + random() % 6] ^= 0x20;  // a case variant, or more
      const int expected = sign(collation.collatorCompare(a, b));
      ASSERT_EQ(sign(collation.compare(a, b)), expected) << locale << ": " << a << " ? " << b;
      if (!collation.hasAccentKey(a) || !collation.hasAccentKey(b)) continue;
      ++keyed;
      const int byKeys = sign(accentKey(collation, a).compare(accentKey(collation, b)));
      if (byKeys != 0) ASSERT_EQ(byKeys, expected) << locale << " keys: " << a << " ? " << b;
    }
    if (!unkeyed.contains(locale)) {
      EXPECT_GT(keyed, 1000) << locale;
    }
  }
}

TEST(CollationAccentKeys, HoldOnlyLettersIcuWeighsAsPlainOnes) {
  const Collation modern("", AddressForms::Modern);
  EXPECT_TRUE(modern.hasAccentKey("http://b\xc3\xbc" "cher.example/stra\xc3\x9f" "e"));
  EXPECT_TRUE(modern.hasAccentKey("http://\xc3\xa9t\xc3\xa9.example/"));
  EXPECT_FALSE(modern.hasAccentKey("http://u\xcc\x88.example/"));    // a combining mark
  EXPECT_FALSE(modern.hasAccentKey("http://\xe4\xbe\x8b.example/"));  // CJK
  EXPECT_FALSE(modern.hasAccentKey("http://\xc3.example/"));         // not UTF-8
  EXPECT_FALSE(Collation("", AddressForms::Classic).hasAccentKey("http://a.example/"));
  // Compared from the end, French secondary weights cannot be keyed.
  EXPECT_FALSE(Collation("fr_CA", AddressForms::Modern).hasAccentKey("http://\xc3\xa9.ca/"));
}

TEST(CollationShortcut, LeavesOtherTextsToIcu) {
  const Collation collation("");
  EXPECT_FALSE(collation.hasShortKey("http://\xe4.com"));
  EXPECT_FALSE(collation.hasShortKey("http://a\x01.com"));
  EXPECT_TRUE(collation.hasShortKey("http://a.com"));
  EXPECT_TRUE(collation.hasShortKey(""));
}

// Each byte at each place of a text, in its words of eight bytes and in its
// tail: a text has a short key exactly when every byte of it has a rank, in a
// locale that ranks every plain byte and in one that does not.
TEST(CollationShortcut, HasAShortKeyExactlyWhenEveryByteHasARank) {
  for (const char* locale : {"", "cs"}) {
    const Collation collation(locale, AddressForms::Modern);
    const Collation::ShortKeyRanks& ranks = collation.shortKeyRanks();
    constexpr std::size_t kLength = 19;
    for (int byte = 0; byte < 256; ++byte) {
      for (std::size_t place = 0; place < kLength; ++place) {
        std::string text(kLength, 'a');
        text[place] = static_cast<char>(byte);
        ASSERT_EQ(collation.hasShortKey(text), ranks[static_cast<unsigned char>(byte)] != 0)
            << locale << ": byte " << byte << " at " << place;
      }
    }
  }
}

// Letters, case variants, and characters the collation ranks equal to others:
// a soft hyphen, feminine and masculine ordinals, superscripts, a no-break
// space, sharp s, and the letters of Hungarian, Danish and Turkish pairs.
std::string latin1Alphabet() {
  std::string alphabet = "aAeE.-/ 2sS\xe4\xc4\xe9\xc9\xad\xdf\xaa\xba\xb2\xa0\xe5\xc5iIcClLyY";
  alphabet.push_back('\x01');
  return alphabet;
}

const char* const kLocalesWithTies[] = {"", "sv", "de", "hu", "da", "tr"};

TEST(CollationSortKey, OrdersLikeCompareOnLatin1Texts) {
  const std::string alphabet = latin1Alphabet();
  for (const char* locale : kLocalesWithTies) {
    const Collation collation(locale);
    std::mt19937 random(7);
    for (int i = 0; i < 5000; ++i) {
      const std::string a = randomText(random, alphabet, 6);
      const std::string b = randomText(random, alphabet, 6);
      const int expected = sign(collation.collatorCompare(a, b));
      ASSERT_EQ(sign(collation.compare(a, b)), expected) << locale << ": " << a << " ? " << b;
      ASSERT_EQ(sign(collation.sortKey(a).compare(collation.sortKey(b))), expected)
          << locale << ": " << a << " ? " << b;
    }
  }
}

// Sorted by compare(), every text sorts at or before every later one, and the
// texts compare() calls equal are exactly those equal without regard to case:
// their small letters are the same (the alphabet's only case pairs are ASCII
// and Latin-1 letters that fold one to one). In Turkish "I" is no capital of
// "i" but of the dotless i, a letter of its own.
TEST(CollationOrder, IsTotalAndEqualMeansEqualWithoutRegardToCase) {
  const std::string alphabet = latin1Alphabet();
  for (const std::string locale : kLocalesWithTies) {
    const auto folded = [&](std::string text) {
      for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 'I' && locale == "tr") continue;
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 0xc0 && byte <= 0xde && byte != 0xd7)) {
          c = static_cast<char>(byte + 0x20);
        }
      }
      return text;
    };
    const Collation collation(locale);
    std::mt19937 random(11);
    std::vector<std::string> texts;
    for (int i = 0; i < 300; ++i) texts.push_back(randomText(random, alphabet, 4));
    std::sort(texts.begin(), texts.end(), [&](const std::string& a, const std::string& b) {
      return collation.compare(a, b) < 0;
    });
    for (std::size_t i = 0; i < texts.size(); ++i) {
      for (std::size_t j = i + 1; j < texts.size(); ++j) {
        const int order = collation.compare(texts[i], texts[j]);
        ASSERT_LE(order, 0) << locale << ": " << texts[i] << " ? " << texts[j];
        ASSERT_EQ(order == 0, folded(texts[i]) == folded(texts[j]))
            << locale << ": " << texts[i] << " ? " << texts[j];
      }
    }
  }
}

TEST(CollationSortKey, HandlesLongTexts) {
  const Collation collation("");
  const std::string longText(5000, 'a');
  EXPECT_EQ(collation.compare(longText, std::string(5000, 'A')), 0);
  EXPECT_LT(collation.sortKey(longText), collation.sortKey(longText + "b"));
}

}  // namespace
}  // namespace tamberlin
