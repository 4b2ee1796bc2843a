#include "cli/output.h"

#include "core/export_lines.h"
#include "core/failure.h"
#include "core/text_list_file.h"

namespace tamberlin::cli {

std::vector<std::string> exportLines(const SortedStringList& list, const Options& options) {
  std::vector<std::string> lines;
  if (options.format == OutputFormat::Html) {
    lines = webPageHead();
    for (const std::string& address : list.entries()) lines.push_back(webPageLink(address));
    const auto& tail = webPageTail();
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
  }
  std::string delimiter;
  std::string specifier;
  convertdelimiter(options.delimiterValue, delimiter);
  converttextid(options.quoteValue, specifier);
  lines.reserve(list.count());
  for (const std::string& address : list.entries()) {
    lines.push_back(delimitedLine(address, specifier, delimiter));
  }
  return lines;
}

void writeLines(std::FILE* out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    std::fwrite(line.data(), 1, line.size(), out);
    std::fwrite(kLineEnd.data(), 1, kLineEnd.size(), out);
  }
  if (std::fflush(out) != 0 || std::ferror(out)) throw Failure(kStreamWriteError);
}

void writeOutput(const std::vector<std::string>& lines, const std::optional<std::string>& path) {
  if (path) {
    writeTextListFile(*path, lines);
  } else {
    writeLines(stdout, lines);
  }
}

}  // namespace tamberlin::cli
