/*
 * Checks the pieces that exports are built from: the stored style values turned into a delimiter
 * and a quote, the line made of them with an address, and the head, link and tail lines of a web
 * page. The style functions write into a text the caller supplies and leave it alone for an
 * unknown value, so what it held before matters. Links are tested both as a returned line and as
 * text appended to a buffer.
 */
#include "core/export_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace tamberlin {
namespace {

TEST(ConvertDelimiter, MapsWholeValuesAndKeepsTheCallersTextOtherwise) {
  struct Case {
    const char* value;
    const char* before;
    const char* after;
  };
  // Values are compared as whole texts, so " 1" and "1 " are not 1 and leave "x" standing. "0" is
  // a known value and clears the text, which differs from leaving it alone.
  const Case cases[] = {
      {"0", "x", ""},  {"1", "x", ";"},  {"2", "", ":"}, {"3", "", ","},
      {"4", "x", "x"}, {"-1", "x", "x"}, {"", "x", "x"}, {" 1", "x", "x"},
      {"01", "", ""},  {"1 ", "x", "x"}, {"-1", "", ""}, {"3", ";", ","},
  };
  for (const Case& c : cases) {
    std::string result = c.before;
    delimiterFor(c.value, result);
    EXPECT_EQ(result, c.after) << "value '" << c.value << "' before '" << c.before << "'";
  }
}

TEST(ConvertTextid, MapsWholeValuesAndKeepsTheCallersTextOtherwise) {
  struct Case {
    const char* value;
    const char* before;
    const char* after;
  };
  // Here the table ends at 2: "3", which is a comma as a delimiter, is unknown as a quote and
  // keeps "x".
  const Case cases[] = {
      {"0", "x", ""}, {"1", "", "\""}, {"2", "", "'"},   {"3", "x", "x"},
      {"-1", "", ""}, {"", "x", "x"},  {" 1", "x", "x"}, {"2 ", "", ""},
  };
  for (const Case& c : cases) {
    std::string result = c.before;
    quoteFor(c.value, result);
    EXPECT_EQ(result, c.after) << "value '" << c.value << "'";
  }
}

// Every Delimiter value against every Textid value, including values outside
// the tables, as the exports use them: each mapped into a fresh empty text.
TEST(DelimitedLine, EverySpecifierAndDelimiterCombination) {
  // The address itself holds a semicolon, a comma and a single quote, so a line that escaped or
  // split at them would fail.
  const std::string address = "http://a.com/x;y,z'q";
  struct Row {
    const char* value;
    const char* text;
  };
  const Row delimiters[] = {{"0", ""}, {"1", ";"}, {"2", ":"}, {"3", ","},
                            {"4", ""}, {"-1", ""}, {"", ""},   {" 1", ""}};
  const Row specifiers[] = {{"0", ""}, {"1", "\""}, {"2", "'"}, {"3", ""},
                            {"4", ""}, {"-1", ""},  {"", ""},   {" 1", ""}};
  for (const Row& d : delimiters) {
    for (const Row& s : specifiers) {
      // Both must be new for every pair. An unknown value changes nothing, so a reused text would
      // carry the mark of the pair before.
      std::string delimiter;
      std::string specifier;
      delimiterFor(d.value, delimiter);
      quoteFor(s.value, specifier);
      // The delimiter comes after the closing quote: values 1 and 2 give 'address'; with the
      // semicolon outside.
      const std::string expected = std::string(s.text) + address + s.text + d.text;
      EXPECT_EQ(delimitedLine(address, specifier, delimiter), expected)
          << "Delimiter '" << d.value << "' Textid '" << s.value << "'";
    }
  }
}

TEST(DelimitedLine, QuoteAndCommaAroundTheAddressUnchanged) {
  // A quote inside the address is neither doubled nor escaped, even if it is the same as the one
  // around it.
  EXPECT_EQ(delimitedLine("http://o'neil.com/", "'", ":"), "'http://o'neil.com/':");
  EXPECT_EQ(delimitedLine("http://a.com/\"x\"", "\"", ","), "\"http://a.com/\"x\"\",");
}

TEST(WebPage, HeadAndTailAreTheFixedLines) {
  const std::vector<std::string> head = {
      "<html>",
      "<head>",
      "<meta http-equiv=\"Content-Type\"",
      "content=\"text/html; charset=iso-8859-1\">",
      "<meta name=\"GENERATOR\" content=\"Tamberlin\">",
      "<title>htttp:</title>",
      "</head>",
      "<body>",
  };
  EXPECT_EQ(webPageHead(), head);
  // Lengths without line ends; the lines carry none, and whoever writes the page adds them.
  const std::size_t lengths[] = {6, 6, 31, 40, 43, 21, 7, 6};
  for (std::size_t i = 0; i < head.size(); ++i) {
    EXPECT_EQ(webPageHead()[i].size(), lengths[i]) << "line " << i + 1;
  }
  EXPECT_EQ(webPageTail(), (std::vector<std::string>{"</body>", "</html>"}));
}

// Markup in an address typed or listed by hand must not reach the page as
// markup: "<", ">" and the double quote are escaped in the link and its text;
// "&" stays as written.
TEST(WebPage, LinkLineWritesTheAddressTwiceWithMarkupEscaped) {
  struct Case {
    const char* address;
    const char* line;
  };
  const Case cases[] = {
      {"http://a.com", "<a href=\"http://a.com\">http://a.com</a><br>"},
      {"http://a.com/?a=1&b=2", "<a href=\"http://a.com/?a=1&b=2\">http://a.com/?a=1&b=2</a><br>"},
      {"http://a\"<b>", "<a href=\"http://a&quot;&lt;b&gt;\">http://a&quot;&lt;b&gt;</a><br>"},
      {"http://x.example/\"><script>alert(1)</script>",
       "<a href=\"http://x.example/&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\">"
       "http://x.example/&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;</a><br>"},
      {"\"<>", "<a href=\"&quot;&lt;&gt;\">&quot;&lt;&gt;</a><br>"},
      {"http://a.com/&lt;", "<a href=\"http://a.com/&lt;\">http://a.com/&lt;</a><br>"},
      {"", "<a href=\"\"></a><br>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(webPageLink(c.address), c.line) << c.address;
    // The appending form must add to what the text already holds and write the same line as the
    // returning form.
    std::string appended = "before";
    appendWebPageLink(appended, c.address);
    EXPECT_EQ(appended, "before" + std::string(c.line)) << c.address;
  }
}

// Scanned addresses never hold the three escaped characters: every other byte
// reaches the page exactly as the list holds it.
TEST(WebPage, EveryOtherByteIsWrittenUnchanged) {
  std::string address = "http://";
  // Byte 0 is left out. Of the other 255, three are skipped, so 252 follow the scheme, "&" and
  // everything above 127 among them.
  for (int byte = 1; byte < 256; ++byte) {
    if (byte != '<' && byte != '>' && byte != '"') address.push_back(static_cast<char>(byte));
  }
  EXPECT_EQ(webPageLink(address), "<a href=\"" + address + "\">" + address + "</a><br>");
}

// A page of one entry, assembled as the export assembles it: 11 lines.
TEST(WebPage, OneEntryPageIsElevenLines) {
  std::vector<std::string> page = webPageHead();
  page.push_back(webPageLink("ftp://x.org"));
  // The two ends of the range come from separate calls, so webPageTail has to hand back the same
  // vector each time.
  page.insert(page.end(), webPageTail().begin(), webPageTail().end());
  // Eight head lines, one link and two tail lines: the link has index 8 and the last line index
  // 10.
  ASSERT_EQ(page.size(), 11u);
  EXPECT_EQ(page[8], "<a href=\"ftp://x.org\">ftp://x.org</a><br>");
  EXPECT_EQ(page[10], "</html>");
}

// Under the modern forms the page declares UTF-8 and escapes "&" as well, so
// that a query's "&" and an address's UTF-8 reach the browser as they stand.
TEST(WebPage, ModernFormsDeclareUtf8AndEscapeTheAmpersand) {
  const std::vector<std::string>& classic = webPageHead();
  const std::vector<std::string>& modern = webPageHead(AddressForms::Modern);
  ASSERT_EQ(modern.size(), classic.size());
  for (std::size_t i = 0; i < modern.size(); ++i) {
    // Only the fourth line, which names the character set, differs between the two heads.
    EXPECT_EQ(modern[i], i == 3 ? "content=\"text/html; charset=utf-8\">" : classic[i]) << i;
  }
  struct Case {
    const char* address;
    const char* line;
  };
  // An "&amp;" already in the address becomes "&amp;amp;", so that the browser shows it as it was
  // written. The two bytes of the UTF-8 letter pass through unchanged.
  const Case cases[] = {
      {"https://a.example/?a=1&b=2",
       "<a href=\"https://a.example/?a=1&amp;b=2\">https://a.example/?a=1&amp;b=2</a><br>"},
      {"https://b\xc3\xbc.example/\"<x>&amp;",
       "<a href=\"https://b\xc3\xbc.example/&quot;&lt;x&gt;&amp;amp;\">"
       "https://b\xc3\xbc.example/&quot;&lt;x&gt;&amp;amp;</a><br>"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(webPageLink(c.address, AddressForms::Modern), c.line) << c.address;
    std::string appended = "before";
    appendWebPageLink(appended, c.address, AddressForms::Modern);
    EXPECT_EQ(appended, "before" + std::string(c.line)) << c.address;
  }
}

}  // namespace
}  // namespace tamberlin
