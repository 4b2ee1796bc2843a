#pragma once
// What an archive reader reads: a file on disk, or a member of an archive around
// it. It hands the reader one block at a time and keeps the last one, so that
// when the reader gives up the bytes can be scanned as they are from that block
// on, and when it finishes the bytes it never asked for can be.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace tamberlin {

class ArchiveInput {
 public:
  explicit ArchiveInput(std::size_t blockSize);
  virtual ~ArchiveInput() = default;
  ArchiveInput(const ArchiveInput&) = delete;
  ArchiveInput& operator=(const ArchiveInput&) = delete;

  // The next block for the reader, empty at the end; valid until the next call.
  // Throws what the medium throws.
  std::span<const char> nextBlock();
  bool handedAny() const { return handedAny_; }

  // Only a file on disk can move; false for the rest.
  virtual bool canSeek() { return false; }
  // The offset of the next block; false when the input cannot move there.
  bool seekTo(std::uint64_t offset);
  std::uint64_t position() const { return position_; }
  // The size for seeking from the end; nullopt when the input does not know it.
  virtual std::optional<std::uint64_t> knownSize() { return std::nullopt; }

  // Makes readRaw serve the input from its start, without the reader: the
  // first block again when it is the only one handed out, or the input moved
  // back to the start. False when neither can be done.
  bool restartRaw();
  // Once the reader has given up: the last block handed out, again, then
  // everything after it; 0 at the end.
  std::size_t readRaw(char* buffer, std::size_t capacity);
  // Once the reader has finished: everything after the last block handed out.
  std::size_t readAfter(char* buffer, std::size_t capacity);

 protected:
  // Reads the next bytes from the current place into `buffer`; 0 at the end.
  virtual std::size_t fill(char* buffer, std::size_t capacity) = 0;
  virtual bool moveTo(std::uint64_t) { return false; }

 private:
  const std::size_t blockSize_;
  std::unique_ptr<char[]> block_;
  std::size_t blockLength_ = 0;
  std::uint64_t blockStart_ = 0;
  std::uint64_t position_ = 0;
  std::size_t replayed_ = 0;  // how much of the last block readRaw has served
  bool handedAny_ = false;
  bool readingOn_ = false;  // past what the reader was handed
  bool stranded_ = false;   // the place to read on from could not be reached
};

}  // namespace tamberlin
