#include "core/collation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <string>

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

// A text's short key: its bytes' ranks, one for one.
std::string shortKey(const Collation& collation, std::string_view text) {
  std::string key;
  for (char c : text)
    key += static_cast<char>(collation.shortKeyRanks()[static_cast<unsigned char>(c)]);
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

TEST(CollationShortcut, LeavesOtherTextsToIcu) {
  const Collation collation("");
  EXPECT_FALSE(collation.hasShortKey("http://\xe4.com"));
  EXPECT_FALSE(collation.hasShortKey("http://a\x01.com"));
  EXPECT_TRUE(collation.hasShortKey("http://a.com"));
  EXPECT_TRUE(collation.hasShortKey(""));
}

TEST(CollationSortKey, OrdersLikeCompareOnLatin1Texts) {
  std::string alphabet = "aAeE.-/ \xe4\xc4\xe9\xc9\xad\xdf";
  alphabet.push_back('\x01');
  for (const char* locale : {"", "sv", "de"}) {
    const Collation collation(locale);
    std::mt19937 random(7);
    for (int i = 0; i < 5000; ++i) {
      const std::string a = randomText(random, alphabet, 6);
      const std::string b = randomText(random, alphabet, 6);
      ASSERT_EQ(sign(collation.sortKey(a).compare(collation.sortKey(b))),
                sign(collation.compare(a, b)))
          << locale;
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
