// tamberlin-harvest --forms=modern: the modern address rule end to end, its
// list of case-sensitive entries, and its web page.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harvest_process.h"
#include "tests/core/archive_fixtures.h"

namespace tamberlin::cli::testing {
namespace {

using Args = std::vector<std::string>;

// https, a query with &amp;, a bracketed and a quoted address, a path whose
// case matters, mailto, and a UTF-8 host before a no-break space.
constexpr const char* kModernPage =
    "<p>See <a href=\"HTTPS://Example.ORG/Search?q=tea&amp;page=2\">results</a>,\n"
    "the wiki (https://en.example.org/wiki/Tea_(drink)) and 'http://a.example/Index.html'.\n"
    "Also http://a.example/index.html or mailto:Tea.Club@Example.NET?subject=Hi!\n"
    "Caf\xc3\xa9: https://caf\xc3\xa9.example/men\xc3\xbc\xc2\xa0today.</p>\n";

// Gives each test a folder of its own that already holds page.html and runs the program from
// inside it, so file names in the arguments are relative and nothing carries over between tests.
class HarvestModernTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_.write("page.html", kModernPage); }
  HarvestResult run(const Args& args) { return runHarvest(args, dir_.path()); }

  TempFolder dir_;
};

TEST_F(HarvestModernTest, ModernFormsFindHttpsQueriesBracketsQuotesAndMailto) {
  const HarvestResult result = run({"-q", "--forms=modern", "page.html"});

  EXPECT_EQ(result.exitStatus, 0);
  // The bracket pair inside Tea_(drink) stays while the one around the address goes, the quotes
  // and the closing '!' are dropped, and the no-break space ends the last address after its final
  // letter. Index.html and index.html remain two entries.
  EXPECT_EQ(result.out, crlfLines({
                            "http://a.example/Index.html",
                            "http://a.example/index.html",
                            "https://caf\xc3\xa9.example/men\xc3\xbc",
                            "https://en.example.org/wiki/Tea_(drink)",
                            "https://example.org/Search?q=tea&page=2",
                            "mailto:Tea.Club@example.net?subject=Hi",
                        }));
}

// The same page gives a single lower-case line here: neither the https addresses nor the mailto
// one may show up unless the modern forms are asked for.
TEST_F(HarvestModernTest, ClassicFormsStayTheDefault) {
  const HarvestResult classic = run({"-q", "page.html"});

  EXPECT_EQ(classic.exitStatus, 0);
  EXPECT_EQ(classic.out, crlfLines({"http://a.example/index.html"}));
  // Naming the default must change nothing, and this run also covers the value given as a separate
  // argument instead of after '='.
  EXPECT_EQ(run({"-q", "--forms", "classic", "page.html"}).out, classic.out);
}

TEST_F(HarvestModernTest, ModernWebPageDeclaresUtf8AndEscapesAmpersands) {
  // The address is stored with a plain & and escaped again when the page is written. If the &amp;
  // were not decoded on reading, the page would show &amp;amp; instead.
  dir_.write("one.txt", "https://a.example/?x=1&amp;y=2");

  const HarvestResult result = run({"-q", "--forms=modern", "--format=html", "one.txt"});

  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out,
            crlfLines({
                "<html>",
                "<head>",
                "<meta http-equiv=\"Content-Type\"",
                "content=\"text/html; charset=utf-8\">",
                "<meta name=\"GENERATOR\" content=\"Tamberlin\">",
                "<title>htttp:</title>",
                "</head>",
                "<body>",
                "<a href=\"https://a.example/?x=1&amp;y=2\">https://a.example/?x=1&amp;y=2</a><br>",
                "</body>",
                "</html>",
            }));
}

TEST_F(HarvestModernTest, ModernDelimitedTextIsTheBytesFound) {
  const HarvestResult result =
      run({"-q", "--forms=modern", "--quote=double", "--delimiter=,", "page.html"});

  EXPECT_EQ(result.exitStatus, 0);
  // Delimited text is not escaped: the & stands bare and the UTF-8 bytes come out as they were
  // read. Including the CR LF in the search pins the delimiter between the closing quote and the
  // line end.
  EXPECT_NE(result.out.find("\"https://caf\xc3\xa9.example/men\xc3\xbc\",\r\n"), std::string::npos);
  EXPECT_NE(result.out.find("\"https://example.org/Search?q=tea&page=2\",\r\n"), std::string::npos);
}

TEST_F(HarvestModernTest, ModernListsKeepCaseVariantsApartInAListAndAMerge) {
  // Each file holds one capital and one small variant, crossed over, so both runs have to bring
  // together X with x and y with Y from different files without dropping either.
  dir_.write("a.txt", crlfLines({"https://a.example/X", "https://a.example/y"}));
  dir_.write("b.txt", crlfLines({"https://a.example/x", "https://a.example/Y"}));

  const HarvestResult listed = run({"-q", "--forms=modern", "--list", "a.txt", "b.txt"});
  const HarvestResult merged = run({"--forms=modern", "--merge", "a.txt", "b.txt"});

  // Letters rank before case, which gives X, x, Y, y. Plain byte order would give X, Y, x, y.
  const std::string all = crlfLines(
      {"https://a.example/X", "https://a.example/x", "https://a.example/Y", "https://a.example/y"});
  EXPECT_EQ(listed.exitStatus, 0);
  EXPECT_EQ(listed.out, all);
  EXPECT_EQ(merged.exitStatus, 0);
  EXPECT_EQ(merged.out, all);
}

// Compressed files, archives and folders are scanned by the rule chosen, an
// address cut between two reads of the decompressed bytes included.
TEST_F(HarvestModernTest, ModernFormsReachInsideArchivesAndFolders) {
  using tamberlin::testing::archived;
  using tamberlin::testing::compressed;
  // Numbered words, so that the gzip stream stays well under the hundredfold
  // size past which the rest is read raw, and the address comes past the
  // first decompressed read.
  std::string padding;
  // The loop stops at 70004 bytes, after the word 13518, so the address below starts at offset
  // 70009 of the decompressed text.
  for (int word = 0; padding.size() < 70000; ++word) padding += std::to_string(word) + ' ';
  dir_.write("log.gz", compressed(padding + "GET (https://log.example/A?x=1) 200\n", "gzip"));
  // The mail address sits two layers deep, in an xz stream inside the zip, so it is found only if
  // members are themselves unpacked.
  dir_.write("pages.zip",
             archived({{"index.html", "<a href=\"https://zip.example/Page\">"},
                       {"notes.txt.xz", compressed("mailto:who@nested.example", "xz")}},
                      "zip"));
  std::filesystem::create_directories(dir_ / "site" / "sub");
  dir_.write("site/sub/a.html", "'https://folder.example/B'");

  const HarvestResult result =
      run({"-q", "--forms=modern", "-z", "log.gz", "pages.zip", "-R", "site"});

  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(result.out, crlfLines({"https://folder.example/B", "https://log.example/A?x=1",
                                   "https://zip.example/Page", "mailto:who@nested.example"}));
}

// The page exists and is readable, so the failure can come only from the option. Status 2 sets a
// usage error apart from status 1, which the other tests expect for an entry that cannot be read,
// and no list is printed.
TEST_F(HarvestModernTest, AnUnknownFormIsAUsageError) {
  const HarvestResult result = run({"--forms=new", "page.html"});

  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_NE(result.err.find("invalid --forms 'new' (classic or modern)"), std::string::npos)
      << result.err;
  EXPECT_EQ(result.out, "");
}

}  // namespace
}  // namespace tamberlin::cli::testing
