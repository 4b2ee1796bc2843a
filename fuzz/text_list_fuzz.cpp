// The reader behind --list against a plain line splitter, on arbitrary bytes;
// and what the writer makes of the lines reads back as the same lines.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_list_file.h"

namespace {

// Split at every LF; a CR just before an LF belongs to the line end; empty lines
// are dropped.
std::vector<std::string> referenceLines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::string line;
  for (char byte : bytes) {
    if (byte != '\n') {
      line += byte;
      continue;
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines.push_back(line);
    line.clear();
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = tamberlin::parseTextList(bytes);
  if (lines != referenceLines(bytes)) std::abort();
  // Every line ended by CR LF, as the writer puts it, reads back unchanged: a
  // CR of the line's own stays, only the one before the LF goes.
  std::string written;
  for (const std::string& line : lines) written.append(line).append(tamberlin::kLineEnd);
  if (tamberlin::parseTextList(written) != lines) std::abort();
  return 0;
}
