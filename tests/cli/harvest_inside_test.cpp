// Folders (-R) and compressed files and archives (-z) on the command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "harvest_process.h"
#include "tests/core/archive_fixtures.h"

namespace tamberlin::cli::testing {
namespace {

using tamberlin::testing::archived;
using tamberlin::testing::compressed;

class HarvestInsideTest : public ::testing::Test {
 protected:
  HarvestResult run(const std::vector<std::string>& args) { return runHarvest(args, dir_.path()); }
  // Makes missing parents too, so "site/b" also gives "site".
  void makeFolder(const std::string& name) { std::filesystem::create_directories(dir_ / name); }

  TempFolder dir_;
};

// The same three files are run with and without -z. notes.txt.xz is compressed inside the zip, so
// its address turns up only if the program opens a compressed member of an archive as well. The
// addresses come out sorted, while the result lines keep the order of the arguments.
TEST_F(HarvestInsideTest, CompressedFilesAndArchivesAreReadInsideWithZ) {
  dir_.write("log.gz", compressed("GET http://log.example/a 200\n", "gzip"));
  dir_.write("pages.zip", archived({{"index.html", "<a href=\"http://zip.example/\">"},
                                    {"notes.txt.xz", compressed("http://nested.example/", "xz")}},
                                   "zip"));
  dir_.write("plain.txt", "http://plain.example/");

  HarvestResult inside = run({"-z", "log.gz", "pages.zip", "plain.txt"});
  HarvestResult outside = run({"log.gz", "pages.zip", "plain.txt"});

  EXPECT_EQ(inside.exitStatus, 0);
  EXPECT_EQ(inside.out, crlfLines({"http://log.example/a", "http://nested.example/",
                                   "http://plain.example/", "http://zip.example/"}));
  EXPECT_EQ(inside.err,
            "log.gz + Plus  - Scan Completed\n"
            "pages.zip + Plus  - Scan Completed\n"
            "plain.txt + Plus  - Scan Completed\n");
  // Without -z every file is its bytes on disk, as always.
  EXPECT_EQ(outside.out, crlfLines({"http://plain.example/"}));
}

TEST_F(HarvestInsideTest, DamagedFileIsCompletedWithOneLineNamingItAndTheProblem) {
  std::string text;
  // Many different addresses make the compressed data long, so that half of it still holds a good
  // part of the text.
  for (int i = 0; i < 20000; ++i) text += "http://site" + std::to_string(i) + ".example/ ";
  const std::string whole = compressed(text, "gzip");
  dir_.write("cut.gz", whole.substr(0, whole.size() / 2));
  dir_.write("fine.txt", "http://fine.example/");

  // The note on the damage must appear in both rounds: --quiet takes away the result lines but not
  // the note. The status stays 0, as the file counts as completed.
  for (const bool quiet : {false, true}) {
    std::vector<std::string> args{"-z", "cut.gz", "fine.txt"};
    if (quiet) args.push_back("--quiet");
    HarvestResult result = run(args);

    EXPECT_EQ(result.exitStatus, 0);
    const std::string note =
        "tamberlin-harvest: 'cut.gz': truncated gzip input; the rest was scanned as raw bytes\n";
    EXPECT_EQ(result.err, quiet ? note
                                : note +
                                      "cut.gz + Plus  - Scan Completed\n"
                                      "fine.txt + Plus  - Scan Completed\n");
    // site0 is the first address of the text, so it lies well before the cut and must survive it.
    // fine.txt shows that the run goes on after the damaged file.
    EXPECT_NE(result.out.find("http://site0.example/\r\n"), std::string::npos);
    EXPECT_NE(result.out.find("http://fine.example/\r\n"), std::string::npos);
  }
}

TEST_F(HarvestInsideTest, FolderQueuesItsFilesWithRAndIsAccessDeniedWithout) {
  makeFolder("site/b");
  dir_.write("site/b/page.html", "http://b.example/");
  dir_.write("site/a.html", "http://a.example/ http://spam.example/");
  dir_.write("site/b.txt", "http://b-text.example/");
  makeFolder("spam");
  dir_.write("spam/list.txt", "http://spam.example/");

  HarvestResult walked = run({"-R", "site", "-r", "spam"});
  HarvestResult refused = run({"site"});

  EXPECT_EQ(walked.exitStatus, 0);
  // The files come in a fixed order whatever order they were made in: site/b.txt stands before
  // site/b/page.html, as '.' sorts before '/'.
  EXPECT_EQ(walked.err,
            "site/a.html + Plus  - Scan Completed\n"
            "site/b.txt + Plus  - Scan Completed\n"
            "site/b/page.html + Plus  - Scan Completed\n"
            "spam/list.txt - Minus - Scan Completed\n");
  EXPECT_EQ(walked.out,
            crlfLines({"http://a.example/", "http://b-text.example/", "http://b.example/"}));
  EXPECT_EQ(refused.exitStatus, 1);
  EXPECT_EQ(refused.err, "site + Plus  - Access Denied\n");
}

// old.tar.gz is an archive within a compression, box.xz a compressed file without an archive. Both
// are reached through the folder, which needs the two options together, here in their long forms.
TEST_F(HarvestInsideTest, FolderOfArchivesWithBoth) {
  makeFolder("mail");
  dir_.write("mail/box.xz", compressed("From: x\nhttp://mail.example/\n", "xz"));
  dir_.write("mail/old.tar.gz", archived({{"m1.eml", "http://old.example/"}}, "ustar", {"gzip"}));

  HarvestResult result = run({"--recursive", "--decompress", "mail", "-q"});

  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out, crlfLines({"http://mail.example/", "http://old.example/"}));
}

// The samples are read from the source tree, so a change to either file means a change to the list
// expected here.
TEST_F(HarvestInsideTest, BundledCompressedSamplesGiveTheListTheReadmeShows) {
  const std::string samples = std::string(TAMBERLIN_SOURCE_DIR) + "/samples/";
  const std::vector<std::string> files{samples + "server.log.gz", samples + "pages.zip"};
  std::vector<std::string> args{"-z", "-q"};
  args.insert(args.end(), files.begin(), files.end());

  HarvestResult inside = run(args);
  HarvestResult outside = run(files);

  EXPECT_EQ(inside.exitStatus, 0);
  EXPECT_EQ(inside.out,
            crlfLines({"ftp://ftp.archive.example.org/incoming/", "ftp://mirror.example.org/pub/",
                       "http://archive.example.org/2023/", "http://feed.example.net/rss",
                       "http://search.example.net/q", "http://www.example.com/links.html"}));
  // Without -z the compressed bytes hold no address to find, so the list above comes entirely from
  // reading inside.
  EXPECT_EQ(outside.out, "");
}

}  // namespace
}  // namespace tamberlin::cli::testing
