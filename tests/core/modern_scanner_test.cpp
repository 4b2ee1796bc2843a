// The modern address rule, clause by clause, through the scanner at every read
// size, and the scanner against the plain reference on random input.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/modern_rule.h"
#include "core/scanner.h"
#include "tests/core/memory_source.h"
#include "tests/core/modern_random_text.h"
#include "tests/core/modern_reference_scanner.h"

namespace tamberlin {
namespace {

using testing::MemorySource;
using testing::randomModernText;
using testing::referenceModernScan;
using Addresses = std::set<std::string>;

// Every case must also straddle reads of these sizes.
constexpr std::size_t kReadSizes[] = {1, 2, 3, 5, 7, 11, 13, 64, 4096, 4097, kDefaultReadSize};

Addresses scanModern(const std::string& bytes, std::size_t readSize) {
  MemorySource source(bytes);
  AddressBatch batch;
  EXPECT_EQ(scanSource(source, batch, nullptr, readSize, "memory", AddressForms::Modern),
            ScanOutcome::Completed);
  std::vector<std::string> taken = batch.take();
  return Addresses(taken.begin(), taken.end());
}

struct RuleCase {
  const char* clause;
  std::string bytes;
  Addresses expected;
};

const std::string kNoBreakSpace = "\xC2\xA0";
const std::string kEmSpace = "\xE2\x80\x83";
const std::string kIdeographicSpace = "\xE3\x80\x80";
const std::string kLineSeparator = "\xE2\x80\xA8";
const std::string kParagraphSeparator = "\xE2\x80\xA9";
const std::string kLeftDoubleQuote = "\xE2\x80\x9C";
const std::string kRightDoubleQuote = "\xE2\x80\x9D";

std::vector<RuleCase> ruleCases() {
  const std::string longest = "http://a.example/" + std::string(4096 - 17, 'x');
  return {
      // Schemes.
      {"schemes",
       "http://a.example https://b.example ftp://c.example ftps://d.example "
       "mailto:who@e.example",
       {"http://a.example", "https://b.example", "ftp://c.example", "ftps://d.example",
        "mailto:who@e.example"}},
      {"schemes in any case",
       "HTTPS://A.example/X Mailto:Who@E.Example",
       {"https://a.example/X", "mailto:Who@e.example"}},
      {"a scheme needs a host character", "http:// https:///x ftp://?q ftps://", {}},
      {"mailto needs local@domain",
       "mailto:nobody mailto:@e.example mailto:who@ mailto:who@/x mailto:",
       {}},
      {"other schemes and bare hosts are not addresses",
       "gopher://a.example file:///etc news:comp.lang www.example.com http:a.example "
       "ftp:/x.example @http://",
       {}},
      // Where an address starts.
      {"an address starts after a bracket, quote, angle, equals sign or colon",
       "(http://a.example/1) 'http://a.example/2' \"http://a.example/3\" <http://a.example/4> "
       "href=http://a.example/5 URL:http://a.example/6",
       {"http://a.example/1", "http://a.example/2", "http://a.example/3", "http://a.example/4",
        "http://a.example/5", "http://a.example/6"}},
      {"no start after a letter, digit, plus, minus or dot",
       "xhttp://a.example 1http://a.example +http://a.example -http://a.example "
       ".http://a.example",
       {}},
      {"an address at the very start of the file",
       "https://first.example",
       {"https://first.example"}},
      {"a scheme inside an address starts nothing",
       "https://a.example/?u=http://b.example/x",
       {"https://a.example/?u=http://b.example/x"}},
      {"a start after a byte above 127", "\xC3\xA9https://a.example", {"https://a.example"}},
      // Characters.
      {"query strings, fragments and the characters of RFC 3986 stay",
       "https://a.example/p?q=1&r=2#frag http://a.example/!$&'()*+,;=:@-._~%20/end",
       {"https://a.example/p?q=1&r=2#frag", "http://a.example/!$&'()*+,;=:@-._~%20/end"}},
      {"international hosts and paths in UTF-8",
       "http://b\xC3\xBC"
       "cher.example/stra\xC3\x9F"
       "e https://\xE4\xBE\x8B.example/\xF0\x9F\x98\x80",
       {"http://b\xC3\xBC"
        "cher.example/stra\xC3\x9F"
        "e",
        "https://\xE4\xBE\x8B.example/\xF0\x9F\x98\x80"}},
      {"Unicode spaces end an address",
       "Visit https://a.example/x" + kNoBreakSpace + "today https://b.example" + kEmSpace +
           "x https://c.example" + kIdeographicSpace + "x https://d.example" + kLineSeparator +
           "x https://e.example" + kParagraphSeparator,
       {"https://a.example/x", "https://b.example", "https://c.example", "https://d.example",
        "https://e.example"}},
      {"Unicode quotation marks end an address",
       kLeftDoubleQuote + "https://a.example/x" + kRightDoubleQuote +
           " \xE2\x80\x9Ehttps://b.example\xE2\x80\x9C \xE2\x80\x98https://c.example\xE2\x80\x99"
           " \xE2\x80\x9Ahttps://d.example\xE2\x80\x98 \xC2\xABhttps://e.example\xC2\xBB"
           " \xE2\x80\xB9https://f.example\xE2\x80\xBA",
       {"https://a.example/x", "https://b.example", "https://c.example", "https://d.example",
        "https://e.example", "https://f.example"}},
      {"ASCII outside RFC 3986 ends an address",
       "http://a.example/1 http://a.example/2<x http://a.example/3>x http://a.example/4\"x "
       "http://a.example/5{x http://a.example/6|x http://a.example/7\\x http://a.example/8^x "
       "http://a.example/9`x http://a.example/10}x",
       {"http://a.example/1", "http://a.example/2", "http://a.example/3", "http://a.example/4",
        "http://a.example/5", "http://a.example/6", "http://a.example/7", "http://a.example/8",
        "http://a.example/9", "http://a.example/10"}},
      {"ill-formed UTF-8 ends an address",
       "http://a.example/1\xC3( http://a.example/2\xC0\xAF http://a.example/3\xED\xA0\x80 "
       "http://a.example/4\xF4\x90\x80\x80 http://a.example/5\x80 http://a.example/6\xC3",
       {"http://a.example/1", "http://a.example/2", "http://a.example/3", "http://a.example/4",
        "http://a.example/5", "http://a.example/6"}},
      // Where it ends.
      {"an unopened bracket ends an address",
       "[a](https://a.example/1)[b](https://a.example/2) [https://a.example/3]",
       {"https://a.example/1", "https://a.example/2", "https://a.example/3"}},
      {"brackets opened inside an address stay",
       "http://en.example.org/wiki/Thing_(band) (see http://en.example.org/wiki/Other_(band)) "
       "http://[2001:db8::1]:8080/x",
       {"http://en.example.org/wiki/Thing_(band)", "http://en.example.org/wiki/Other_(band)",
        "http://[2001:db8::1]:8080/x"}},
      {"trailing punctuation goes",
       "**https://a.example/x** http://a.example/1. http://a.example/2, http://a.example/3; "
       "http://a.example/4: http://a.example/5! http://a.example/6? 'http://a.example/7' "
       "http://a.example/8@ http://a.example/9.,;:!?'*@",
       {"https://a.example/x", "http://a.example/1", "http://a.example/2", "http://a.example/3",
        "http://a.example/4", "http://a.example/5", "http://a.example/6", "http://a.example/7",
        "http://a.example/8", "http://a.example/9"}},
      {"&amp; becomes &",
       "<a href=\"https://a.example/?a=1&amp;b=2&amp;amp;c\">",
       {"https://a.example/?a=1&b=2&amp;c"}},
      {"&amp; becomes & before the host, in it and last",
       "http://a&amp;B.Example/x&amp; mailto:a&amp;b@X.Example&amp;; "
       "http://u&amp;v@W.Example/?q=1&amp;amp;",
       {"http://a&b.example/x&", "mailto:a&b@x.example&", "http://u&v@w.example/?q=1&amp"}},
      // Form kept.
      {"scheme and host in small letters, the rest as found",
       "HTTPS://User:Pass@WWW.Example.COM:8080/Index.HTML?Q=A#F "
       "MAILTO:John.Doe@Example.COM?Subject=Hi",
       {"https://User:Pass@www.example.com:8080/Index.HTML?Q=A#F",
        "mailto:John.Doe@example.com?Subject=Hi"}},
      {"international hosts in small letters",
       "http://B\xC3\x9C"
       "CHER.Example/\xC3\x9C",
       {"http://b\xC3\xBC"
        "cher.example/\xC3\x9C"}},
      {"paths that differ in case are two addresses",
       "http://a.example/Index.html http://A.EXAMPLE/index.html",
       {"http://a.example/Index.html", "http://a.example/index.html"}},
      // Limits.
      {"4,096 bytes are an address", longest + " ", {longest}},
      {"a longer run is dropped whole, and nothing in it starts",
       longest + "/https://b.example/x",
       {}},
      {"after a dropped run the next address counts",
       longest + "/https://b.example/x https://c.example",
       {"https://c.example"}},
  };
}

TEST(ModernScanTest, FollowsEveryClauseOfTheRuleAtEveryReadSize) {
  for (const RuleCase& c : ruleCases()) {
    ASSERT_EQ(referenceModernScan(c.bytes), c.expected) << "reference: " << c.clause;
    for (std::size_t readSize : kReadSizes) {
      EXPECT_EQ(scanModern(c.bytes, readSize), c.expected)
          << c.clause << ", read size " << readSize;
    }
  }
}

TEST(ModernScanTest, FindsAnAddressThatEndsTheFile) {
  for (const std::string& address : {std::string("http://a.example"), std::string("mailto:a@b"),
                                     std::string("ftp://\xC3\xA9")}) {
    for (std::size_t length : {address.size(), std::size_t{4095}, std::size_t{4096},
                               std::size_t{4097}, std::size_t{8192}}) {
      const std::string bytes = std::string(length - address.size(), '\n') + address;
      for (std::size_t readSize : kReadSizes) {
        EXPECT_EQ(scanModern(bytes, readSize), Addresses{address})
            << address << ", " << length << ", read size " << readSize;
      }
    }
  }
}

// Every character of the planes that hold cased letters, in a short host and
// in a long one, comes out as Unicode's lower-casing of the whole host has it,
// and so do hosts whose small letters depend on their neighbours.
TEST(ModernRuleTest, LowersAnInternationalHostAsUnicodeDoes) {
  std::vector<std::string> hosts = {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3.example",
                                    "\xC4\xB0stanbul.example"};
  for (UChar32 c = 0x80; c < 0x20000; ++c) {
    if (U_IS_SURROGATE(c)) continue;
    std::string character;
    icu::UnicodeString(c).toUTF8String(character);
    hosts.push_back("Xy" + character + ".example");
    hosts.push_back("Xy" + character + ".Example.COM");
  }
  for (const std::string& host : hosts) {
    const std::string run = "HTTP://" + host + "/P";
    std::string expected = "http://" + host + "/P";
    testing::referenceLowerHost(expected, 7, 7 + host.size());
    std::string out = "before";
    ASSERT_TRUE(modern::appendAddress(run, modern::kHttp, out)) << host;
    ASSERT_EQ(out, "before" + expected) << host;
  }
}

TEST(ModernScanTest, AgreesWithTheByteByByteReferenceOnRandomInput) {
  std::mt19937 random(20251215);
  std::uniform_int_distribution<std::size_t> oddReadSize(1, 600);
  for (int round = 0; round < 300; ++round) {
    const std::string text = randomModernText(random, round < 280 ? 200 : 3000);
    const Addresses expected = referenceModernScan(text);
    for (std::size_t readSize : kReadSizes) {
      ASSERT_EQ(scanModern(text, readSize), expected) << "round " << round << ", read " << readSize;
    }
    const std::size_t odd = oddReadSize(random);
    ASSERT_EQ(scanModern(text, odd), expected) << "round " << round << ", read " << odd;
  }
}

TEST(ModernScanTest, ReadsBigFilesAheadWithTheSameResult) {
  std::mt19937 random(20251216);
  std::string text;
  while (text.size() < (std::size_t{5} << 20)) text += randomModernText(random, 3000);
  const Addresses expected = referenceModernScan(text);
  EXPECT_FALSE(expected.empty());
  EXPECT_EQ(scanModern(text, kDefaultReadSize), expected);
}

TEST(ModernScanTest, AReadFailureKeepsEarlierAddressesAndDropsTheRunningOne) {
  const std::string kept = "x https://kept.example/a ";
  const std::string bytes = kept + "https://running.example and https://later.example";
  for (std::size_t readSize : kReadSizes) {
    MemorySource source(bytes, kept.size() + 12);
    AddressBatch batch;
    EXPECT_EQ(scanSource(source, batch, nullptr, readSize, "f", AddressForms::Modern),
              ScanOutcome::AccessDenied);
    const std::vector<std::string> taken = batch.take();
    EXPECT_EQ(Addresses(taken.begin(), taken.end()), Addresses{"https://kept.example/a"})
        << readSize;
  }
}

// A start is decided on the bytes up to one that ends every address, so a
// short address that ended just before the failure stays, as it does when
// the file is read in parts.
TEST(ModernScanTest, AShortAddressEndedJustBeforeAReadFailureStays) {
  const std::string bytes = "x http://b yz https://later.example";
  for (std::size_t readSize : kReadSizes) {
    MemorySource source(bytes, 12);
    AddressBatch batch;
    EXPECT_EQ(scanSource(source, batch, nullptr, readSize, "f", AddressForms::Modern),
              ScanOutcome::AccessDenied);
    EXPECT_EQ(batch.take(), std::vector<std::string>{"http://b"}) << readSize;
  }
}

TEST(ModernScanTest, TheClassicRuleStaysTheDefault) {
  ScanOptions options;
  EXPECT_EQ(options.forms, AddressForms::Classic);
  MemorySource source("https://a.example (http://b.example) http://c.example/P?q");
  AddressBatch batch;
  ASSERT_EQ(scanSource(source, batch, nullptr, 7, "f"), ScanOutcome::Completed);
  EXPECT_EQ(batch.take(), std::vector<std::string>{"http://c.example/p"});
}

}  // namespace
}  // namespace tamberlin
