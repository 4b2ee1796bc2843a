#include "core/export_writer.h"

#include <vector>

#include "core/export_lines.h"

namespace tamberlin {
namespace {

void appendLines(ContentWriter& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    out.append(line);
    out.append(kLineEnd);
  }
}

// Each mapped into a fresh, empty text, so a value outside the tables adds nothing.
struct Delimiting {
  std::string quote;
  std::string delimiter;
};

Delimiting delimitingOf(const ExportStyle& style) {
  Delimiting chosen;
  quoteFor(style.quoteStyle, chosen.quote);
  delimiterFor(style.delimiter, chosen.delimiter);
  return chosen;
}

}  // namespace

void writeExport(std::span<const std::string> entries, const ExportStyle& style, ContentWriter& out,
                 const EntryFilter& wanted, const EntryProgress& stepped) {
  const bool webPage = style.format == ExportFormat::WebPage;
  const Delimiting chosen = delimitingOf(style);
  if (webPage) appendLines(out, webPageHead());
  // One line buffer for all: each line is built where the last one was.
  std::string line;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!wanted || wanted(i)) {
      line.clear();
      if (webPage) {
        appendWebPageLink(line, entries[i]);
      } else {
        appendDelimitedLine(line, entries[i], chosen.quote, chosen.delimiter);
      }
      line.append(kLineEnd);
      out.append(line);
    }
    if (stepped) stepped();
  }
  if (webPage) appendLines(out, webPageTail());
}

}  // namespace tamberlin
