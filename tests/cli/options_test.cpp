// Reading the command line: entries in order, options anywhere, "--" ends them.
#include "cli/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tamberlin::cli {
namespace {

TEST(OptionsTest, EntriesKeepTheirOrderWhereverOptionsStand) {
  // "-r" takes only the argument right after it, so b.txt is Minus and the later "-" is Plus
  // again. A lone "-" counts as an entry, and after "--" even "--quiet" and "-r" do, which is why
  // quiet stays false below.
  ParsedCommandLine parsed =
      parseCommandLine({"a.txt", "-r", "b.txt", "--listmax", "007", "--add=c.txt", "-oout.txt", "-",
                        "--", "--quiet", "-r"});

  ASSERT_EQ(parsed.usageError, "");
  EXPECT_EQ(parsed.options.entries,
            (std::vector<std::string>{"a.txt + Plus ", "b.txt - Minus", "c.txt + Plus ",
                                      "- + Plus ", "--quiet + Plus ", "-r + Plus "}));
  // The limit is kept as text with its leading zeros dropped, so "007" is stored as "7".
  EXPECT_EQ(parsed.options.listmax, "7");
  EXPECT_EQ(parsed.options.outputFile, "out.txt");
  EXPECT_FALSE(parsed.options.quiet);
}

TEST(OptionsTest, DefaultsAndChoiceValues) {
  ParsedCommandLine defaults = parseCommandLine({"a.txt"});
  EXPECT_EQ(defaults.options.listmax, "30000");
  EXPECT_EQ(defaults.options.overflowDir, ".");
  EXPECT_EQ(defaults.options.format, OutputFormat::Text);
  EXPECT_EQ(defaults.options.forms, AddressForms::Classic);
  EXPECT_EQ(defaults.options.delimiterValue, "0");
  EXPECT_EQ(defaults.options.quoteValue, "0");
  EXPECT_FALSE(defaults.options.outputFile.has_value());
  EXPECT_FALSE(defaults.options.listFile.has_value());

  ParsedCommandLine chosen =
      parseCommandLine({"--delimiter", ",", "--quote=single", "--format", "html", "--list", "l.txt",
                        "--overflow-dir=/tmp/x", "--forms", "modern", "a.txt"});
  ASSERT_EQ(chosen.usageError, "");
  // Delimiter and quote are stored as numeric codes in text form, not as the characters or words
  // typed: "," becomes "3" and "single" becomes "2", while "0" stands when neither option is
  // given.
  EXPECT_EQ(chosen.options.delimiterValue, "3");
  EXPECT_EQ(chosen.options.quoteValue, "2");
  EXPECT_EQ(chosen.options.format, OutputFormat::Html);
  EXPECT_EQ(chosen.options.listFile, "l.txt");
  EXPECT_EQ(chosen.options.overflowDir, "/tmp/x");
  EXPECT_EQ(chosen.options.forms, AddressForms::Modern);
  EXPECT_EQ(parseCommandLine({"--forms=classic", "a.txt"}).options.forms, AddressForms::Classic);
}

// 2147483647 is 2^31 - 1. One more is refused with a usage error instead of being wrapped or cut
// down to the limit.
TEST(OptionsTest, LargestListmaxIsTheLargest32BitInteger) {
  EXPECT_EQ(parseCommandLine({"--listmax=2147483647", "a"}).options.listmax, "2147483647");
  EXPECT_NE(parseCommandLine({"--listmax=2147483648", "a"}).usageError, "");
}

TEST(OptionsTest, AnOptionValueMayLookLikeAnOption) {
  // An option that needs a value takes the next argument whatever it looks like: "--weird" becomes
  // the output file and "-q" the Minus entry, not the quiet switch.
  ParsedCommandLine parsed = parseCommandLine({"-o", "--weird", "-r", "-q"});
  ASSERT_EQ(parsed.usageError, "");
  EXPECT_EQ(parsed.options.outputFile, "--weird");
  EXPECT_EQ(parsed.options.entries, std::vector<std::string>{"-q - Minus"});
}

TEST(OptionsTest, FoldersAndLookingInsideAreOffUnlessAsked) {
  const Options defaults = parseCommandLine({"a"}).options;
  EXPECT_FALSE(defaults.recursive);
  EXPECT_FALSE(defaults.decompress);
  // Short and long spellings, in both orders. The entry follows a switch directly to show that
  // "-R" and "--decompress" don't take "a" as a value.
  for (const auto& args : {std::vector<std::string>{"-R", "a", "-z"},
                           std::vector<std::string>{"--decompress", "a", "--recursive"}}) {
    ParsedCommandLine parsed = parseCommandLine(args);
    ASSERT_EQ(parsed.usageError, "");
    EXPECT_TRUE(parsed.options.recursive);
    EXPECT_TRUE(parsed.options.decompress);
    EXPECT_EQ(parsed.options.entries, std::vector<std::string>{"a + Plus "});
  }
  // A switch that takes no value refuses one attached with "=".
  EXPECT_NE(parseCommandLine({"--recursive=yes", "a"}).usageError, "");
}

}  // namespace
}  // namespace tamberlin::cli
