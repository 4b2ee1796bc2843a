#include "cli/output.h"

#include <cstdio>

#include "core/export_writer.h"
#include "core/failure.h"

namespace tamberlin::cli {
namespace {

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

ExportStyle styleOf(const Options& options) {
  const ExportFormat format =
      options.format == OutputFormat::Html ? ExportFormat::WebPage : ExportFormat::DelimitedText;
  return {format, options.delimiterValue, options.quoteValue};
}

}  // namespace

void writeOutput(const SortedStringList& list, const Options& options) {
  const ExportStyle style = styleOf(options);
  const ContentProducer produce = [&](ContentWriter& out) {
    writeExport(list.entries(), style, out);
  };
  if (options.outputFile) {
    writeTextListContent(*options.outputFile, produce);
  } else {
    writeText(stdout, produce);
  }
}

}  // namespace tamberlin::cli
