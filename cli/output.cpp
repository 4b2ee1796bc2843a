#include "cli/output.h"

#include <cerrno>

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

}  // namespace

void exportText(const AddressSource& addresses, const Options& options, ContentWriter& out) {
  // One line buffer for all: each line is built where the last one was.
  std::string line;
  if (options.format == OutputFormat::Html) {
    appendLines(out, webPageHead(options.forms));
    addresses([&](std::string_view address) {
      line.clear();
      appendWebPageLink(line, address, options.forms);
      line.append(kLineEnd);
      out.append(line);
    });
    appendLines(out, webPageTail());
    return;
  }
  std::string delimiter;
  std::string specifier;
  delimiterFor(options.delimiterValue, delimiter);
  quoteFor(options.quoteValue, specifier);
  addresses([&](std::string_view address) {
    line.clear();
    appendDelimitedLine(line, address, specifier, delimiter);
    line.append(kLineEnd);
    out.append(line);
  });
}

void writeOutput(const AddressSource& addresses, const Options& options) {
  const ContentProducer produce = [&](ContentWriter& out) { exportText(addresses, options, out); };
  if (options.outputFile) {
    writeTextListContent(*options.outputFile, produce);
  } else {
    writeText(stdout, produce);
  }
}

void writeOutput(const SortedStringList& list, const Options& options) {
  writeOutput(
      [&](const AddressSink& take) {
        for (const std::string& address : list.entries()) take(address);
      },
      options);
}

}  // namespace tamberlin::cli
