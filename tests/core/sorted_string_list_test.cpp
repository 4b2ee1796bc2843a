#include "core/sorted_string_list.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tamberlin {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Adds in the given order, which decides which case variant stays. A negative result from add()
// marks a refused text, and those are returned in the order they came.
std::vector<std::string> addOneByOne(SortedStringList& list,
                                     const std::vector<std::string>& texts) {
  std::vector<std::string> refused;
  for (const std::string& text : texts) {
    if (list.add(text) < 0) refused.push_back(text);
  }
  return refused;
}

// The texts in the order they are added and the entries that must remain. The locale also labels a
// failure.
struct AddCase {
  const char* locale;
  std::vector<std::string> added;
  std::vector<std::string> entries;
};

// "\xe4" is a-umlaut in ISO-8859-1; Swedish sorts it after z, German with a.
TEST(SortedStringListAdd, KeepsOrderAndTheFirstOfCaseVariants) {
  const AddCase cases[] = {
      {"",
       {"http://b.com", "http://A.com", "http://a.com", "http://C.com", "HTTP://B.COM"},
       {"http://A.com", "http://b.com", "http://C.com"}},
      {"",
       {"http://x.com/\xe4"
        "b",
        "http://x.com/a-b", "http://x.com/ab", "http://x.com/a b"},
       {"http://x.com/a b", "http://x.com/a-b", "http://x.com/ab",
        "http://x.com/\xe4"
        "b"}},
      {"sv",
       {"http://\xe4.se", "http://z.se", "http://a.se", "http://\xc4.se"},
       {"http://a.se", "http://z.se", "http://\xe4.se"}},
      {"de",
       {"http://\xe4.de", "http://z.de", "http://a.de", "http://A.de"},
       {"http://a.de", "http://\xe4.de", "http://z.de"}},
      // Texts the collation ranks equal but that differ by more than case stay
      // two entries, ordered by their case folding.
      {"",
       {"http://co\xad"
        "op.example/",
        "http://coop.example/", "http://a\xaa.example/", "http://aa.example/",
        "http://x\xb2.example/", "http://x2.example/", "HTTP://COOP.EXAMPLE/"},
       {"http://aa.example/", "http://a\xaa.example/", "http://coop.example/",
        "http://co\xad"
        "op.example/",
        "http://x2.example/", "http://x\xb2.example/"}},
      {"hu_HU.UTF-8",
       {"http://cscs.example/", "http://ccs.example/", "http://lyly.example/",
        "http://lly.example/", "http://CCS.example/"},
       {"http://ccs.example/", "http://cscs.example/", "http://lly.example/",
        "http://lyly.example/"}},
      {"tr",
       {"http://i.example/", "http://I.example/", "http://h.example/", "http://A.example/",
        "http://a.example/"},
       {"http://A.example/", "http://h.example/", "http://I.example/", "http://i.example/"}},
  };
  for (const AddCase& c : cases) {
    const Collation collation(c.locale);
    SortedStringList one(collation);
    addOneByOne(one, c.added);
    EXPECT_THAT(one.entries(), ElementsAreArray(c.entries)) << c.locale;
    // The same texts go into a second list in one call, so the written expectation binds the bulk
    // path as well as the single one.
    SortedStringList all(collation);
    all.addAll(c.added);
    EXPECT_THAT(all.entries(), ElementsAreArray(c.entries)) << c.locale;
  }
}

TEST(SortedStringListAdd, ReturnsTheIndexOrMinusOne) {
  const Collation collation("");
  SortedStringList list(collation);
  EXPECT_EQ(list.add("http://m.com"), 0);
  EXPECT_EQ(list.add("http://a.com"), 0);
  EXPECT_EQ(list.add("http://z.com"), 2);
  EXPECT_EQ(list.add("http://M.com"), -1);
  EXPECT_EQ(list.at(1), "http://m.com");
  EXPECT_EQ(list.count(), 3u);
}

TEST(SortedStringListPlaceFor, AnswersWhatAddWouldWithoutAdding) {
  const Collation collation("");
  SortedStringList list(collation);
  for (const char* text : {"http://b.com", "http://d.com"}) list.add(text);
  for (const char* text : {"http://a.com", "http://c.com", "http://e.com", "HTTP://B.COM"}) {
    // A fresh copy for each text keeps the list at "b" and "d", so the answers are 0, 1, 2 and -1.
    // Adding to the list itself would shift the later places.
    SortedStringList copy = list;
    EXPECT_EQ(list.placeFor(text), copy.add(text)) << text;
  }
  EXPECT_EQ(list.count(), 2u);
}

TEST(SortedStringListAdd, CLocaleFromEnvironmentDropsCaseVariants) {
  const char* old = std::getenv("LC_ALL");
  // The value is copied because setenv may invalidate the pointer from getenv. The pointer still
  // tells an unset variable from an empty one when it is restored.
  const std::string saved = old ? old : "";
  setenv("LC_ALL", "C", 1);
  // Has to run while LC_ALL is "C". The variable is put back right after it, before the checks, so
  // other tests do not see the change.
  const Collation collation = Collation::fromEnvironment();
  if (old) {
    setenv("LC_ALL", saved.c_str(), 1);
  } else {
    unsetenv("LC_ALL");
  }
  SortedStringList list(collation);
  addOneByOne(list, {"http://Foo.com", "http://foo.com", "http://bar.com", "http://FOO.COM"});
  // Plain byte order would put "Foo" before "bar", as capitals have lower codes, so this result
  // shows that the list does not sort by bytes here.
  EXPECT_THAT(list.entries(), ElementsAre("http://bar.com", "http://Foo.com"));
}

std::vector<std::string> randomTexts(std::mt19937& random, std::size_t count) {
  // Case variants, letters the collator weighs apart, an ignorable soft
  // hyphen and control byte, plain ASCII that takes the shortcut, and pieces
  // the collation ranks equal to others that differ by more than case (an
  // ordinal, a superscript, Hungarian "ccs" and "cscs", Danish "aa" and
  // a-ring, Turkish "I" and "i").
  static const std::string pieces[] = {
      "a", "A",  "b",  "B",    "\xe4", "\xc4", "z",  "Z",  ".",   "-",  "/",    "\xad", "\x01",
      "1", "ch", "CH", "\xaa", "2",    "\xb2", "cs", "Cs", "ccs", "aa", "\xe5", "I",    "i"};
  // Up to four pieces per text, and zero leaves the bare prefix, so even short runs contain
  // repeats.
  std::uniform_int_distribution<std::size_t> length(0, 4);
  std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < count; ++i) {
    std::string text = "http://";
    for (std::size_t n = length(random); n > 0; --n) text += pieces[pick(random)];
    texts.push_back(text);
  }
  return texts;
}

TEST(SortedStringListAddAll, EqualsAddingOneByOne) {
  for (const char* locale : {"", "sv", "cs", "hu", "da", "tr"}) {
    const Collation collation(locale);
    std::mt19937 random(2024);
    for (int round = 0; round < 40; ++round) {
      // The starting list is built from 0, 20, 40, 60 or 80 texts in turn, and the newcomers grow
      // from 1 to 391, so both few into many and many into few or none occur.
      const std::vector<std::string> existing = randomTexts(random, round % 5 * 20);
      const std::vector<std::string> newcomers = randomTexts(random, 1 + round * 10);

      SortedStringList expected(collation);
      addOneByOne(expected, existing);
      // A snapshot from before the newcomers, so that each form of addAll starts from the same
      // entries.
      const SortedStringList before = expected;
      addOneByOne(expected, newcomers);

      SortedStringList fromVector = before;
      fromVector.addAll(newcomers);
      ASSERT_EQ(fromVector.entries(), expected.entries()) << locale << " round " << round;

      const std::vector<std::string_view> views(newcomers.begin(), newcomers.end());
      SortedStringList fromViews = before;
      fromViews.addAll(views);
      ASSERT_EQ(fromViews.entries(), expected.entries()) << locale << " round " << round;

      // A list as source has already sorted its texts and dropped its own case variants, so it
      // gets an expectation of its own, made by adding its entries in that order.
      SortedStringList sortedNewcomers(collation);
      addOneByOne(sortedNewcomers, newcomers);
      SortedStringList expectedFromList = before;
      addOneByOne(expectedFromList, sortedNewcomers.entries());
      SortedStringList fromList = before;
      fromList.addAll(sortedNewcomers);
      ASSERT_EQ(fromList.entries(), expectedFromList.entries()) << locale << " round " << round;
    }
  }
}

// A long merge sorts on two threads, and keys that a few bytes tell apart end
// as long stretches of single items between groups of case variants and ties.
TEST(SortedStringListAddAll, ALongMergeOfMostlyDistinctTextsEqualsAddingOneByOne) {
  for (const char* locale : {"", "hu"}) {
    const Collation collation(locale);
    std::mt19937 random(99);
    std::uniform_int_distribution<int> site(0, 30000);
    std::vector<std::string> texts = randomTexts(random, 20000);
    for (std::string& text : texts) text.insert(7, "www.site" + std::to_string(site(random)) + ".");
    SortedStringList expected(collation);
    addOneByOne(expected, texts);
    SortedStringList all(collation);
    all.addAll(texts);
    ASSERT_EQ(all.entries(), expected.entries()) << locale;
  }
}

// Greenlandic gives "k" a short key but not "K", so case variants fall into
// the two groups a merge sorts apart and meet only when the groups are merged:
// the one given first stays, at either end of the order, whichever group is
// the larger or empty, and where the larger is merged in two halves.
TEST(SortedStringListAddAll, CaseVariantsInBothGroupsKeepTheFirstGiven) {
  struct GroupsCase {
    const char* prefix;
    std::vector<std::string> pieces;
    std::size_t count;
  };
  const GroupsCase cases[] = {
      {"http://", {"a", "z", "0", ".", "k", "K"}, 30000},  // both groups large
      {"http://", {"a", "z", "0", ".", "/", "-", "9", "b", "k", "K"}, 300},
      {"http://", {"k", "K"}, 40},          // nothing but case variants
      {"http://K", {"K", "k", "a"}, 300},   // no text with a short key
      {"http://", {"K", "k", "a"}, 20000},  // the texts without one the more
  };
  const Collation collation("kl");
  // One generator serves all cases in turn, so a change to one case also changes the texts of
  // those after it.
  std::mt19937 random(11);
  for (const GroupsCase& c : cases) {
    // Up to seven pieces, so with only "k" and "K" to pick from, 40 texts hold many variants of
    // few words.
    std::uniform_int_distribution<std::size_t> length(0, 7);
    std::uniform_int_distribution<std::size_t> pick(0, c.pieces.size() - 1);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < c.count; ++i) {
      std::string text = c.prefix;
      for (std::size_t n = length(random); n > 0; --n) text += c.pieces[pick(random)];
      texts.push_back(text);
    }
    SortedStringList expected(collation);
    addOneByOne(expected, texts);
    SortedStringList all(collation);
    all.addAll(texts);
    ASSERT_EQ(all.entries(), expected.entries()) << c.prefix << ", " << c.count << " texts";
  }
}

// A merge this long looks at its texts in stretches and sorts them on as many
// threads as the machine gives it, the texts without a short key too: texts
// the collation ranks equal fall in different stretches and threads, and the
// first given of them still stays.
TEST(SortedStringListAddAll, AMergeOnManyThreadsKeepsTheFirstGivenOfEqualTexts) {
  struct ManyCase {
    const char* locale;
    std::vector<std::string> pieces;
    AddressForms forms = AddressForms::Classic;
  };
  const ManyCase cases[] = {
      {"", {"a", "A", "z", "Z", ".", "/", "-", "1"}},              // every text plain
      {"", {"a", "A", "\xe4", "\xc4", "\xaa", "2", "\xb2", "/"}},  // both groups large
      {"kl", {"k", "K", "a", "z", "."}},                           // variants in both groups
      // Accent keys and ICU's keys both for many texts.
      {"sv",
       {"a", "A", "\xc3\xa4", "\xc3\x84", "\xc3\x9f", "ss", "\xe4\xbe\x8b", "/"},
       AddressForms::Modern},
  };
  for (const ManyCase& c : cases) {
    const Collation collation(c.locale, c.forms);
    std::mt19937 random(7);
    std::uniform_int_distribution<int> site(0, 20000);
    std::uniform_int_distribution<std::size_t> length(0, 5);
    std::uniform_int_distribution<std::size_t> pick(0, c.pieces.size() - 1);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < 100000; ++i) {
      std::string text = "http://www.site" + std::to_string(site(random)) + ".";
      for (std::size_t n = length(random); n > 0; --n) text += c.pieces[pick(random)];
      texts.push_back(text);
    }
    std::vector<std::size_t> given(texts.size());
    std::iota(given.begin(), given.end(), std::size_t{0});
    std::stable_sort(given.begin(), given.end(), [&](std::size_t a, std::size_t b) {
      return collation.compare(texts[a], texts[b]) < 0;
    });
    std::vector<std::string> expected;
    for (const std::size_t i : given) {
      if (expected.empty() || collation.compare(expected.back(), texts[i]) != 0) {
        expected.push_back(texts[i]);
      }
    }
    SortedStringList all(collation);
    all.addAll(texts);
    ASSERT_EQ(all.entries(), expected) << c.locale;
  }
}

TEST(SortedStringListAddAll, FromAListWithAnotherCollation) {
  const Collation swedish("sv");
  const Collation german("de");
  SortedStringList source(german);
  source.addAll({"http://z.se", "http://\xe4.se", "http://a.se"});
  SortedStringList target(swedish);
  target.add("http://A.se");
  target.addAll(source);
  EXPECT_THAT(target.entries(), ElementsAre("http://A.se", "http://z.se", "http://\xe4.se"));
  // The list is source and target at once. All its entries are present already, so it must stay as
  // it is.
  target.addAll(target);
  EXPECT_EQ(target.count(), 3u);
}

TEST(SortedStringListIndexOf, FindsWithoutRegardToCase) {
  const Collation collation("");
  SortedStringList list(collation);
  list.addAll({"http://b.com", "http://Foo.com", "http://a.com"});
  EXPECT_EQ(list.indexOf("http://foo.com"), 2);
  EXPECT_EQ(list.indexOf("HTTP://A.COM"), 0);
  EXPECT_EQ(list.indexOf("http://c.com"), -1);
  EXPECT_EQ(list.indexOf("http://foo.co"), -1);
  EXPECT_EQ(SortedStringList(collation).indexOf("http://a.com"), -1);
}

TEST(SortedStringListDeleteExact, DeletesOnlyByteForByteEqualEntries) {
  const Collation collation("");
  SortedStringList list(collation);
  list.addAll({"http://Foo.com", "http://bar.com", "http://baz.com", "http://qux.com"});
  // Only "baz" and "qux" match byte for byte. "foo" and "BAR" differ in case from their entries
  // and delete nothing, and neither the absent text nor the repeated "qux" does harm.
  list.deleteExact({"http://foo.com", "http://BAR.com", "http://baz.com", "http://none.com",
                    "http://qux.com", "http://qux.com"});
  EXPECT_THAT(list.entries(), ElementsAre("http://bar.com", "http://Foo.com"));
  list.deleteExact({"http://Foo.com"});
  EXPECT_THAT(list.entries(), ElementsAre("http://bar.com"));
  list.deleteExact({});
  EXPECT_EQ(list.count(), 1u);
}

TEST(SortedStringListDelete, FirstAtAndClear) {
  const Collation collation("");
  SortedStringList list(collation);
  list.addAll({"http://d.com", "http://c.com", "http://b.com", "http://a.com"});
  // Sorted, the list is a, b, c, d, so the first two are a and b, not the first two given.
  // deleteAt(1) then removes d.
  list.deleteFirst(2);
  EXPECT_THAT(list.entries(), ElementsAre("http://c.com", "http://d.com"));
  list.deleteAt(1);
  EXPECT_THAT(list.entries(), ElementsAre("http://c.com"));
  // One entry is left, so index 1 is just past the end, and both calls must throw instead of
  // touching memory there.
  EXPECT_THROW(list.deleteAt(1), std::out_of_range);
  EXPECT_THROW(list.at(1), std::out_of_range);
  // Asking for more than the list holds empties it and does not throw, unlike a bad index.
  list.deleteFirst(5);
  EXPECT_EQ(list.count(), 0u);
  list.add("http://a.com");
  list.clear();
  EXPECT_EQ(list.count(), 0u);
  // Compares addresses: the list refers to the caller's collation and holds no copy, so the
  // collation must outlive the list. Clearing leaves that reference in place.
  EXPECT_EQ(&list.collation(), &collation);
}

}  // namespace
}  // namespace tamberlin
