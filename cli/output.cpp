#include "cli/output.h"

#include "core/export_lines.h"
#include "core/failure.h"

namespace tamberlin::cli {
namespace {

void appendLines(ContentWriter& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    out.append(line);
    out.append(kLineEnd);
  }
}

// Standard output through stdio's own buffer; failures show at the end.
class StreamWriter : public ContentWriter {
 public:
  explicit StreamWriter(std::FILE* out) : out_(out) {}
  void append(std::string_view bytes) override { std::fwrite(bytes.data(), 1, bytes.size(), out_); }

 private:
  std::FILE* out_;
};

// Throws Failure with "Stream write error" when the stream fails.
void writeText(std::FILE* out, const ContentProducer& produce) {
  StreamWriter writer(out);
  produce(writer);
  if (std::fflush(out) != 0 || std::ferror(out)) throw Failure(kStreamWriteError);
}

}  // namespace

void exportText(std::span<const std::string_view> list, const Options& options,
                ContentWriter& out) {
  // One line buffer for all: each line is built where the last one was.
  std::string line;
  if (options.format == OutputFormat::Html) {
    appendLines(out, webPageHead());
    for (const std::string_view address : list) {
      line.clear();
      appendWebPageLink(line, address);
      line.append(kLineEnd);
      out.append(line);
    }
    appendLines(out, webPageTail());
    return;
  }
  std::string delimiter;
  std::string specifier;
  delimiterFor(options.delimiterValue, delimiter);
  quoteFor(options.quoteValue, specifier);
  for (const std::string_view address : list) {
    line.clear();
    appendDelimitedLine(line, address, specifier, delimiter);
    line.append(kLineEnd);
    out.append(line);
  }
}

void writeOutput(std::span<const std::string_view> list, const Options& options) {
  const ContentProducer produce = [&](ContentWriter& out) { exportText(list, options, out); };
  if (options.outputFile) {
    writeTextListContent(*options.outputFile, produce);
  } else {
    writeText(stdout, produce);
  }
}

}  // namespace tamberlin::cli
