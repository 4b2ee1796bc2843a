// The readers of text lists against a plain line splitter, on arbitrary bytes:
// the whole-text one and the streaming one behind --list and --merge, the
// latter in reads of several sizes; and what the writer makes of the lines
// reads back as the same lines.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "core/text_list_file.h"
#include "core/text_list_reader.h"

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

// The lines the streaming reader gives of `bytes`, held in a file in memory.
std::vector<std::string> streamedLines(std::string_view bytes, std::size_t readSize) {
  const int fd = ::memfd_create("text_list_fuzz", MFD_CLOEXEC);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
    std::abort();
  }
  std::vector<std::string> lines;
  {
    tamberlin::TextListReader reader("/proc/self/fd/" + std::to_string(fd), readSize);
    for (std::string line; reader.next(line);) lines.push_back(line);
  }
  ::close(fd);
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = tamberlin::parseTextList(bytes);
  if (lines != referenceLines(bytes)) std::abort();
  for (const std::size_t readSize : {std::size_t{3}, std::size_t{4096}}) {
    if (streamedLines(bytes, readSize) != lines) std::abort();
  }
  // Every line ended by CR LF, as the writer puts it, reads back unchanged: a
  // CR of the line's own stays, only the one before the LF goes.
  std::string written;
  for (const std::string& line : lines) written.append(line).append(tamberlin::kLineEnd);
  if (tamberlin::parseTextList(written) != lines) std::abort();
  return 0;
}
