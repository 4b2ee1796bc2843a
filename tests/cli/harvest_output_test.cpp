// End-to-end runs of tamberlin-harvest: what it writes and prints for good input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harvest_process.h"

namespace tamberlin::cli::testing {
namespace {

// http://a.example.com/x, http://b.example.com/ (and an https address that is not one).
constexpr const char* kPage =
    "<a href=\"http://b.example.com/\">B</a>\n"
    "<a href=\"HTTP://A.Example.com/x?id=3\">A</a> https://no.example.com/\n";
// ftp://files.example.org/f.zip, http://b.example.com/ again, http://c.example.com/.
constexpr const char* kNotes =
    "get ftp://files.example.org/f.zip or (http://paren.example.com/)\r\n"
    "http://b.example.com/ http://c.example.com/...";

class HarvestOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write("page.html", kPage);
    dir_.write("notes.txt", kNotes);
  }
  HarvestResult run(const std::vector<std::string>& args) { return runHarvest(args, dir_.path()); }

  TempFolder dir_;
};

TEST_F(HarvestOutputTest, PrintsTheMergedSortedListAndOneLinePerEntry) {
  HarvestResult result = run({"page.html", "notes.txt"});

  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out, crlfLines({"ftp://files.example.org/f.zip", "http://a.example.com/x",
                                   "http://b.example.com/", "http://c.example.com/"}));
  // Progress lines follow the order of the arguments, not of the list, and go to standard error so
  // that standard output holds nothing but the list.
  EXPECT_EQ(result.err,
            "page.html + Plus  - Scan Completed\n"
            "notes.txt + Plus  - Scan Completed\n");
}

TEST_F(HarvestOutputTest, QuietPrintsNothingOnStandardError) {
  for (const char* quiet : {"--quiet", "-q"}) {
    HarvestResult result = run({quiet, "page.html"});
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.err, "") << quiet;
    EXPECT_EQ(result.out, crlfLines({"http://a.example.com/x", "http://b.example.com/"}));
  }
}

// One set of options and the single output line it must give, without the CR LF that the test adds
// itself.
struct DelimitedCase {
  std::vector<std::string> options;
  std::string line;  // the line of http://b.example.com/
};

TEST_F(HarvestOutputTest, DelimitedTextWrapsAndEndsEveryLine) {
  // The first two cases expect the same line, which fixes none as the default for both options. In
  // the others the quotes go around the address and the delimiter follows the closing quote.
  // Values are given both after '=' and as separate arguments.
  const std::vector<DelimitedCase> cases{
      {{}, "http://b.example.com/"},
      {{"--delimiter", "none", "--quote", "none"}, "http://b.example.com/"},
      {{"--delimiter", ",", "--quote", "double"}, "\"http://b.example.com/\","},
      {{"--delimiter=;", "--quote=single"}, "'http://b.example.com/';"},
      {{"--delimiter", ":"}, "http://b.example.com/:"},
      {{"--format", "text", "--quote", "double"}, "\"http://b.example.com/\""},
  };
  // With only one address in the file the whole output is one line, so it can be compared exactly
  // and stray bytes before or after it would show.
  dir_.write("one.txt", "http://b.example.com/");
  for (const DelimitedCase& c : cases) {
    std::vector<std::string> args = c.options;
    args.push_back("one.txt");
    HarvestResult result = run(args);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, c.line + "\r\n") << ::testing::PrintToString(c.options);
  }
}

TEST_F(HarvestOutputTest, HtmlFormatWritesTheWebPage) {
  dir_.write("amp.txt", "http://b.example.com/?x http://d.example.com/a&b");
  HarvestResult result = run({"--format=html", "amp.txt"});

  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out, crlfLines({
                            "<html>",
                            "<head>",
                            "<meta http-equiv=\"Content-Type\"",
                            "content=\"text/html; charset=iso-8859-1\">",
                            "<meta name=\"GENERATOR\" content=\"Tamberlin\">",
                            "<title>htttp:</title>",
                            "</head>",
                            "<body>",
                            "<a href=\"http://b.example.com/\">http://b.example.com/</a><br>",
                            "<a href=\"http://d.example.com/a&b\">http://d.example.com/a&b</a><br>",
                            "</body>",
                            "</html>",
                        }));
}

TEST_F(HarvestOutputTest, OutputFileHoldsTheSameBytesAndNoTemporaryFileRemains) {
  // The reference comes from the same arguments without -o, so the test holds whatever the page
  // looks like, as long as both routes write the same bytes.
  const std::string expected = run({"--format", "html", "page.html", "notes.txt"}).out;
  // The old content is longer than the new page, so a file that was overwritten without being cut
  // short would keep a tail of x and fail the comparison.
  dir_.write("out.htm", std::string(5000, 'x'));  // replaced entirely, not appended to

  HarvestResult result = run({"--format", "html", "-o", "out.htm", "page.html", "notes.txt"});

  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(readBytes(dir_ / "out.htm"), expected);
  // The exact folder listing is what proves that nothing else was left next to the output file.
  EXPECT_EQ(dir_.names(), (std::vector<std::string>{"notes.txt", "out.htm", "page.html"}));
}

TEST_F(HarvestOutputTest, OptionsMayFollowEntriesAndDoubleDashEndsThem) {
  dir_.write("-dash.txt", "http://dash.example.com/");

  // The option after page.html is still read as an option. After the double dash, -dash.txt is an
  // entry in spite of its leading dash, and -q is taken as a file name, so the run is not quiet.
  HarvestResult result = run({"page.html", "--output=out.txt", "--", "-dash.txt", "-q"});

  EXPECT_EQ(result.exitStatus, 1);  // the file "-q" does not exist
  // A missing entry changes the exit status but does not stop the run: the list from the readable
  // files is still written.
  EXPECT_EQ(
      readBytes(dir_ / "out.txt"),
      crlfLines({"http://a.example.com/x", "http://b.example.com/", "http://dash.example.com/"}));
  EXPECT_EQ(result.err,
            "page.html + Plus  - Scan Completed\n"
            "-dash.txt + Plus  - Scan Completed\n"
            "-q + Plus  - Access Denied\n");
}

// Arguments in the order under test, the list left at the end, and the exact progress lines, where
// Plus marks an added file and Minus a removed one.
struct RemoveOrderCase {
  std::vector<std::string> args;
  std::vector<std::string> list;
  std::string err;
};

TEST_F(HarvestOutputTest, RemoveFilesApplyInArgumentOrder) {
  dir_.write("drop.txt", "http://b.example.com/ http://other.example.com/");
  // The list is worked through step by step. With the removal last, {a, b} loses b. With the
  // removal first there is nothing to take away yet, and page.html then adds both. In the third
  // case b is removed and then added again by notes.txt. The address other.example.com is never in
  // the list, and removing it has no effect.
  const std::vector<RemoveOrderCase> cases{
      {{"page.html", "--remove", "drop.txt"},
       {"http://a.example.com/x"},
       "page.html + Plus  - Scan Completed\ndrop.txt - Minus - Scan Completed\n"},
      {{"-r", "drop.txt", "page.html"},
       {"http://a.example.com/x", "http://b.example.com/"},
       "drop.txt - Minus - Scan Completed\npage.html + Plus  - Scan Completed\n"},
      {{"--add", "page.html", "-rdrop.txt", "-a", "notes.txt"},
       {"ftp://files.example.org/f.zip", "http://a.example.com/x", "http://b.example.com/",
        "http://c.example.com/"},
       "page.html + Plus  - Scan Completed\ndrop.txt - Minus - Scan Completed\n"
       "notes.txt + Plus  - Scan Completed\n"},
  };
  for (const RemoveOrderCase& c : cases) {
    HarvestResult result = run(c.args);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, crlfLines(c.list)) << ::testing::PrintToString(c.args);
    EXPECT_EQ(result.err, c.err);
  }
}

TEST_F(HarvestOutputTest, ListFileStartsTheListWithEveryLineAsItStands) {
  // The first of two case-duplicates stays; lines are neither lower-cased nor
  // tested for a prefix; empty lines are skipped.
  const std::vector<std::string> lines{"http://B.example.com/", "not an address", "",
                                       "http://b.example.com/", "ftp://Z.example.org/"};
  for (const std::string lineEnd : {"\r\n", "\n"}) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line + lineEnd;
    dir_.write("start.txt", bytes);

    HarvestResult result = run({"--list", "start.txt", "page.html"});

    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(result.out, crlfLines({"ftp://Z.example.org/", "http://a.example.com/x",
                                     "http://B.example.com/", "not an address"}))
        << "line end " << ::testing::PrintToString(lineEnd);
  }
}

// ISO-8859-1 soft hyphen, feminine ordinal and superscript two: the collation
// ranks each text equal to its plain twin, yet they are distinct entries.
TEST_F(HarvestOutputTest, ListFileKeepsEntriesThatDifferByMoreThanCase) {
  dir_.write("start.txt",
             crlfLines({"http://co\xad"
                        "op.example/",
                        "http://a\xaa.example/", "http://x\xb2.example/", "HTTP://COOP.EXAMPLE/"}));
  dir_.write("twins.txt", "http://coop.example/ http://aa.example/ http://x2.example/");

  HarvestResult result = run({"-q", "--list", "start.txt", "twins.txt"});

  EXPECT_EQ(result.exitStatus, 0);
  // Entries that rank equal are not left in order of arrival: the soft-hyphen entry comes first in
  // the list file yet is printed after its plain twin.
  EXPECT_EQ(result.out,
            crlfLines({"http://aa.example/", "http://a\xaa.example/", "HTTP://COOP.EXAMPLE/",
                       "http://co\xad"
                       "op.example/",
                       "http://x2.example/", "http://x\xb2.example/"}));
}

TEST_F(HarvestOutputTest, MarkupInAListedEntryIsEscapedOnTheWebPage) {
  // List lines are taken as they stand, so an entry can hold quotes and tags that would close the
  // href attribute early if they were written raw.
  dir_.write("start.txt", "http://x.example/\"><script>alert(1)</script>\r\n");

  HarvestResult result = run({"-q", "--format", "html", "--list", "start.txt", "page.html"});

  EXPECT_EQ(result.exitStatus, 0);
  // The entry appears twice, as link target and as link text, and both copies must be escaped.
  // Running the search on to the closing body tag also shows that no further entry follows.
  EXPECT_NE(result.out.find("<a href=\"http://a.example.com/x\">http://a.example.com/x</a><br>\r\n"
                            "<a href=\"http://b.example.com/\">http://b.example.com/</a><br>\r\n"
                            "<a href=\"http://x.example/&quot;&gt;&lt;script&gt;alert(1)&lt;/"
                            "script&gt;\">http://x.example/&quot;&gt;&lt;script&gt;alert(1)&lt;/"
                            "script&gt;</a><br>\r\n</body>"),
            std::string::npos)
      << result.out;
  EXPECT_EQ(result.out.find("<script>"), std::string::npos);
}

// A file without addresses is a successful scan. Text output is then zero bytes, without even an
// empty line, while the web page keeps its full frame with nothing between the body tags.
TEST_F(HarvestOutputTest, ScanningNothingUsefulWritesAnEmptyList) {
  dir_.write("empty.txt", "");
  HarvestResult text = run({"empty.txt"});
  HarvestResult html = run({"--format", "html", "empty.txt"});

  EXPECT_EQ(text.exitStatus, 0);
  EXPECT_EQ(text.out, "");
  EXPECT_EQ(html.out.find("<a href"), std::string::npos);
  EXPECT_TRUE(html.out.ends_with("<body>\r\n</body>\r\n</html>\r\n"));
}

}  // namespace
}  // namespace tamberlin::cli::testing
