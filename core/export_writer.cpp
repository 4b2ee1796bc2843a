#include "core/export_writer.h"

#include <cstddef>
#include <vector>

#include "core/export_lines.h"
#include "core/prefetch_text.h"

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

// Writes the head, then one line per address it is given, then the tail.
class ExportLines {
 public:
  ExportLines(const ExportStyle& style, ContentWriter& out)
      : webPage_(style.format == ExportFormat::WebPage),
        forms_(style.forms),
        chosen_(delimitingOf(style)),
        out_(out) {
    if (webPage_) appendLines(out_, webPageHead(forms_));
  }

  void add(std::string_view address) {
    // One line buffer for all: each line is built where the last one was.
    line_.clear();
    if (webPage_) {
      appendWebPageLink(line_, address, forms_);
    } else {
      appendDelimitedLine(line_, address, chosen_.quote, chosen_.delimiter);
    }
    line_.append(kLineEnd);
    out_.append(line_);
  }

  void finish() {
    if (webPage_) appendLines(out_, webPageTail());
  }

 private:
  const bool webPage_;
  const AddressForms forms_;
  const Delimiting chosen_;
  ContentWriter& out_;
  std::string line_;
};

// How many entries ahead a list held as views asks the memory for their text:
// sorted, the entries lie all over the scan's text blocks, and writing them
// out would otherwise wait on a cache miss for nearly every one.
constexpr std::size_t kTextLead = 32;

}  // namespace

void writeExport(std::span<const std::string> entries, const ExportStyle& style, ContentWriter& out,
                 const EntryFilter& wanted, const EntryProgress& stepped) {
  ExportLines lines(style, out);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (!wanted || wanted(i)) lines.add(entries[i]);
    if (stepped) stepped();
  }
  lines.finish();
}

void writeExport(std::span<const std::string_view> addresses, const ExportStyle& style,
                 ContentWriter& out) {
  ExportLines lines(style, out);
  for (std::size_t i = 0; i < addresses.size(); ++i) {
    if (i + kTextLead < addresses.size()) prefetchText(addresses[i + kTextLead]);
    lines.add(addresses[i]);
  }
  lines.finish();
}

void writeExport(const AddressSource& addresses, const ExportStyle& style, ContentWriter& out) {
  ExportLines lines(style, out);
  addresses([&](std::string_view address) { lines.add(address); });
  lines.finish();
}

}  // namespace tamberlin
