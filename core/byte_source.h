#pragma once
// A file opened for scanning, and the openers that make one from a path.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace tamberlin {

// read() returns 0 at the end and throws tamberlin::Failure when the medium
// fails.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The size in bytes as the file was opened; 0 when it is not known (a pipe
  // or another stream), and then the bytes are simply read to their end.
  virtual std::uint64_t size() = 0;
  virtual std::size_t read(char* buffer, std::size_t capacity) = 0;
  // True when readAt() works: a big file is then read in parts side by side.
  virtual bool readsAtOffsets() const { return false; }
  // Reads from `offset`, on any thread and beside other such reads, leaving
  // read()'s position alone; 0 at the end. Only where readsAtOffsets().
  virtual std::size_t readAt(std::uint64_t offset, char* buffer, std::size_t capacity);
  // Moves the next read to `offset`; false when the source cannot (a pipe).
  virtual bool seekTo(std::uint64_t /*offset*/) { return false; }
  // How far through its size the scan has come once `served` bytes were read:
  // those bytes, unless the source serves other bytes than its file's
  // (decompressed data). Asked while another thread may be reading.
  virtual std::uint64_t progressAfter(std::uint64_t served) const { return served; }
  // What the scan could not read as meant (decompression that stopped early),
  // or empty. Asked once the scan is over.
  virtual std::string note() const { return {}; }
};

// Opens a path for scanning; nullptr when it cannot be opened (missing, a
// folder, a device, no permission). Tests hand in openers that fail on purpose.
using FileOpener = std::function<std::unique_ptr<ByteSource>(const std::string& path)>;
std::unique_ptr<ByteSource> openFileForScan(const std::string& path);
// Standard input, read as the stream it is (and left open).
std::unique_ptr<ByteSource> openStandardInputForScan();

}  // namespace tamberlin
