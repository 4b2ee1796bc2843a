/*
 * Runs whole exports into memory and compares them byte for byte, line ends included. Entries go
 * through writeExport with a style, an optional filter and an optional progress call, and the
 * output arrives at a ContentWriter in pieces that the test joins. ContentBuffer, which collects
 * content and hands it to such a writer later, is tested by itself first.
 */
#include "core/export_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tamberlin {
namespace {

// The quote and the semicolon in these addresses are also marks the styles use, so the cases show
// that they are written as they stand.
const std::vector<std::string> kTwo = {"http://a.example/it's", "http://b.example/x;y"};

// The web page's fixed lines with the line end each gets on export, a carriage return and a line
// feed, the last one included.
const std::string kWebHead =
    "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\"\r\n"
    "content=\"text/html; charset=iso-8859-1\">\r\n"
    "<meta name=\"GENERATOR\" content=\"Tamberlin\">\r\n<title>htttp:</title>\r\n"
    "</head>\r\n<body>\r\n";
const std::string kWebTail = "</body>\r\n</html>\r\n";

// Joins the pieces in the order they come, so the tests do not depend on how the output is
// divided.
class TextWriter : public ContentWriter {
 public:
  std::string text;
  void append(std::string_view bytes) override { text.append(bytes); }
};

// Without a filter every entry is written, and without a progress call nothing is reported.
std::string exported(std::span<const std::string> entries, const ExportStyle& style,
                     const EntryFilter& wanted = {}, const EntryProgress& stepped = {}) {
  TextWriter out;
  writeExport(entries, style, out, wanted, stepped);
  return out.text;
}

// Content built in memory is handed on whole and in order, however it was
// appended: in pieces, across blocks, or as one piece larger than a block.
TEST(ContentBuffer, HandsOnWhatWasAppendedInOrder) {
  std::string content(3 * 1024 * 1024 + 17, '\0');
  // 251 does not divide a block of 1 MiB, so each block starts at a different value and swapped or
  // repeated blocks show.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i % 251);
  for (const std::size_t piece :
       {std::size_t{4095}, std::size_t{1} << 20, (std::size_t{1} << 20) + 1, content.size()}) {
    ContentBuffer buffer;
    for (std::size_t at = 0; at < content.size(); at += piece) {
      // The last piece is shorter, as substr stops at the end: pieces of 1 MiB leave 17 bytes
      // over.
      buffer.append(std::string_view(content).substr(at, piece));
    }
    TextWriter out;
    buffer.writeTo(out);
    EXPECT_EQ(out.text, content) << piece;
  }
  TextWriter none;
  ContentBuffer().writeTo(none);
  EXPECT_EQ(none.text, "");
}

TEST(ExportWriter, DelimitedTextForEveryStoredStyle) {
  const struct {
    const char* delimiter;
    const char* quote;
    std::string bytes;
  } kCases[] = {
      {"0", "0", "http://a.example/it's\r\nhttp://b.example/x;y\r\n"},
      {"1", "1", "\"http://a.example/it's\";\r\n\"http://b.example/x;y\";\r\n"},
      {"2", "2", "'http://a.example/it's':\r\n'http://b.example/x;y':\r\n"},
      {"3", "1", "\"http://a.example/it's\",\r\n\"http://b.example/x;y\",\r\n"},
      {"4", "3", "http://a.example/it's\r\nhttp://b.example/x;y\r\n"},
      {"-1", "", "http://a.example/it's\r\nhttp://b.example/x;y\r\n"},
      {" 1", "01", "http://a.example/it's\r\nhttp://b.example/x;y\r\n"},
  };
  for (const auto& c : kCases) {
    const ExportStyle style{ExportFormat::DelimitedText, c.delimiter, c.quote};
    EXPECT_EQ(exported(kTwo, style), c.bytes) << c.delimiter << " " << c.quote;
  }
}

TEST(ExportWriter, WebPageIgnoresTheDelimitingStyle) {
  const ExportStyle style{ExportFormat::WebPage, "3", "1"};
  EXPECT_EQ(exported(kTwo, style),
            kWebHead + "<a href=\"http://a.example/it's\">http://a.example/it's</a><br>\r\n" +
                "<a href=\"http://b.example/x;y\">http://b.example/x;y</a><br>\r\n" + kWebTail);
}

TEST(ExportWriter, EmptyListsWriteNothingOrTheBarePage) {
  const std::vector<std::string> none;
  // The default style is delimited text, which has no head or tail, so an empty list gives no
  // bytes.
  EXPECT_EQ(exported(none, {}), "");
  EXPECT_EQ(exported(none, {ExportFormat::WebPage, "0", "0"}), kWebHead + kWebTail);
}

// The filter picks entries by index; progress counts every entry looked at.
TEST(ExportWriter, FilterPicksEntriesAndProgressCountsEveryEntry) {
  const std::vector<std::string> five = {"http://1", "http://2", "http://3", "http://4",
                                         "http://5"};
  for (const ExportFormat format : {ExportFormat::DelimitedText, ExportFormat::WebPage}) {
    std::vector<std::size_t> asked;
    int steps = 0;
    const std::string bytes = exported(
        five, {format, "1", "0"},
        [&asked](std::size_t index) {
          asked.push_back(index);
          return index == 1 || index == 4;
        },
        [&steps] { ++steps; });
    // The filter is asked once for each entry, in order. Progress reaches 5 although two entries
    // are written, so a gauge sized by the list fills up.
    EXPECT_EQ(asked, (std::vector<std::size_t>{0, 1, 2, 3, 4}));
    EXPECT_EQ(steps, 5);
    if (format == ExportFormat::DelimitedText) {
      EXPECT_EQ(bytes, "http://2;\r\nhttp://5;\r\n");
    } else {
      EXPECT_EQ(bytes, kWebHead + "<a href=\"http://2\">http://2</a><br>\r\n" +
                           "<a href=\"http://5\">http://5</a><br>\r\n" + kWebTail);
    }
  }
}

// The window exports the entries as of its last count, which may be fewer
// than the list holds.
TEST(ExportWriter, WritesOnlyTheEntriesHandedIn) {
  const std::vector<std::string> three = {"http://1", "http://2", "http://3"};
  // The span covers the first two of three entries, and the third must not be read from the list
  // behind it.
  EXPECT_EQ(exported(std::span(three).first(2), {}), "http://1\r\nhttp://2\r\n");
}

}  // namespace
}  // namespace tamberlin
