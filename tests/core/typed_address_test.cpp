// Which typed texts join the address list under each rule, and as what.
#include "core/typed_address.h"

#include <gtest/gtest.h>

#include <string>

namespace tamberlin {
namespace {

struct TypedCase {
  const char* typed;
  const char* entry;  // nullptr: refused
};

TEST(TypedAddress, ClassicTakesTextsWithAPrefixAsTyped) {
  // The prefix is compared with case and must be at the very start, so capitals or a leading space
  // are refused. What follows it is not examined: "ftp:anything at all" is taken, spaces included.
  const TypedCase cases[] = {
      {"http://Foo.example/X", "http://Foo.example/X"},
      {"ftp:anything at all", "ftp:anything at all"},
      {"@http:x", "@http:x"},
      {"https://a.example/", nullptr},
      {"HTTP://a.example/", nullptr},
      {" http://a.example/", nullptr},
      {"", nullptr},
  };
  for (const TypedCase& c : cases) {
    const auto entry = typedAddressEntry(c.typed, AddressForms::Classic);
    ASSERT_EQ(entry.has_value(), c.entry != nullptr) << c.typed;
    // The assertion above has established that an entry is present exactly when one is expected,
    // so c.entry is not null here.
    if (entry) EXPECT_EQ(*entry, c.entry) << c.typed;
  }
}

TEST(TypedAddress, ModernTakesWhatTheRuleHarvestsWholeInTheFormItKeeps) {
  // The beginning is 18 bytes long, so the whole text is exactly 4096. It is a named variable
  // because the table below keeps pointers into it.
  const std::string longest = "https://a.example/" + std::string(4096 - 18, 'x');
  // Scheme and host become lower case, while the path and the name before the @ keep theirs, and
  // "&amp;" becomes "&". The literals with \xBC are split because the "c" that follows would be
  // read as another hexadecimal digit.
  const TypedCase cases[] = {
      {"https://a.example/x?q=1&r=2#top", "https://a.example/x?q=1&r=2#top"},
      {"HTTPS://A.Example/Path", "https://a.example/Path"},
      {"http://en.example.org/wiki/Thing_(band)", "http://en.example.org/wiki/Thing_(band)"},
      {"https://a.example/x?a=1&amp;b=2", "https://a.example/x?a=1&b=2"},
      {"https://b\xC3\xBC"
       "cher.example/\xC3\xA9t\xC3\xA9",
       "https://b\xC3\xBC"
       "cher.example/\xC3\xA9t\xC3\xA9"},
      {"MailTo:Who@Example.org", "mailto:Who@example.org"},
      {"ftps://files.example", "ftps://files.example"},
      {longest.c_str(), longest.c_str()},
      // Not harvested whole: something before, after or inside is left out.
      {"https://a.example/x.", nullptr},
      {"https://a.example/x)", nullptr},
      {"(https://a.example/x)", nullptr},
      {"https://a.example/x y", nullptr},
      {"https://a.example/x\xC2\xA0", nullptr},
      {"https://a.example/x https://b.example/", nullptr},
      {"https://a.example/x\"", nullptr},
      {"xhttps://a.example/", nullptr},
      {"https://", nullptr},
      {"mailto:nobody", nullptr},
      {"http:foo", nullptr},
      {"ftp:anything", nullptr},
      {"", nullptr},
  };
  for (const TypedCase& c : cases) {
    const auto entry = typedAddressEntry(c.typed, AddressForms::Modern);
    // Stops at the first mismatch, since comparing text with a null pointer would be undefined.
    ASSERT_EQ(entry.has_value(), c.entry != nullptr) << c.typed;
    if (entry) EXPECT_EQ(*entry, c.entry) << c.typed;
  }
  // One byte over the limit: the rule drops the run whole.
  EXPECT_FALSE(typedAddressEntry(longest + "y", AddressForms::Modern));
}

}  // namespace
}  // namespace tamberlin
