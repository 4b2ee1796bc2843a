#include "cli/output.h"

#include "core/export_lines.h"
#include "core/failure.h"
#include "core/text_list_file.h"

namespace tamberlin::cli {
namespace {

void appendLines(std::string& text, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) text.append(line).append(kLineEnd);
}

std::size_t addressBytes(const SortedStringList& list) {
  std::size_t bytes = 0;
  for (const std::string& address : list.entries()) bytes += address.size();
  return bytes;
}

}  // namespace

std::string exportText(const SortedStringList& list, const Options& options) {
  std::string text;
  if (options.format == OutputFormat::Html) {
    // Each link line holds its address twice plus about thirty bytes of markup.
    text.reserve(2 * addressBytes(list) + 32 * list.count() + 256);
    appendLines(text, webPageHead());
    for (const std::string& address : list.entries()) {
      appendWebPageLink(text, address);
      text.append(kLineEnd);
    }
    appendLines(text, webPageTail());
    return text;
  }
  std::string delimiter;
  std::string specifier;
  convertdelimiter(options.delimiterValue, delimiter);
  converttextid(options.quoteValue, specifier);
  const std::size_t extra = 2 * specifier.size() + delimiter.size() + kLineEnd.size();
  text.reserve(addressBytes(list) + extra * list.count());
  for (const std::string& address : list.entries()) {
    appendDelimitedLine(text, address, specifier, delimiter);
    text.append(kLineEnd);
  }
  return text;
}

void writeText(std::FILE* out, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), out);
  if (std::fflush(out) != 0 || std::ferror(out)) throw Failure(kStreamWriteError);
}

void writeOutput(std::string_view text, const std::optional<std::string>& path) {
  if (path) {
    writeTextListContent(*path, text);
  } else {
    writeText(stdout, text);
  }
}

}  // namespace tamberlin::cli
