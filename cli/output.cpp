#include "cli/output.h"

#include <cerrno>

#include "core/export_writer.h"
#include "core/failure.h"

namespace tamberlin::cli {
namespace {

// How a failure names standard output, which has no path.
constexpr const char* kStandardOutput = "standard output";

// Standard output through stdio's own buffer; failures show at the end.
class StreamWriter : public ContentWriter {
 public:
  explicit StreamWriter(std::FILE* out) : out_(out) {}
  void append(std::string_view bytes) override {
    if (std::fwrite(bytes.data(), 1, bytes.size(), out_) != bytes.size()) noteError();
  }

  // The system's error number of the first failure, or 0.
  int finish() {
    if (std::fflush(out_) != 0) noteError();
    if (std::ferror(out_) && error_ == 0) error_ = EIO;
    return error_;
  }

 private:
  void noteError() {
    if (error_ == 0) error_ = errno != 0 ? errno : EIO;
  }

  std::FILE* out_;
  int error_ = 0;
};

// Throws Failure with "Stream write error" when the stream fails.
void writeText(std::FILE* out, const ContentProducer& produce) {
  StreamWriter writer(out);
  produce(writer);
  if (const int error = writer.finish(); error != 0) {
    throw Failure(kStreamWriteError, kStandardOutput, error);
  }
}

ExportStyle styleOf(const Options& options) {
  const ExportFormat format =
      options.format == OutputFormat::Html ? ExportFormat::WebPage : ExportFormat::DelimitedText;
  return {format, options.delimiterValue, options.quoteValue, options.forms};
}

void writeProduced(const Options& options, const ContentProducer& produce) {
  if (options.outputFile) {
    writeTextListContent(*options.outputFile, produce);
  } else {
    writeText(stdout, produce);
  }
}

}  // namespace

void writeOutput(const AddressSource& addresses, const Options& options) {
  const ExportStyle style = styleOf(options);
  writeProduced(options, [&](ContentWriter& out) { writeExport(addresses, style, out); });
}

void writeOutput(std::span<const std::string_view> list, const Options& options) {
  const ExportStyle style = styleOf(options);
  writeProduced(options, [&](ContentWriter& out) { writeExport(list, style, out); });
}

}  // namespace tamberlin::cli
