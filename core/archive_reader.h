#pragma once
// One libarchive reader over an input, set up for what the scan looks into:
// data compressed with gzip, bzip2, xz, lzma, lzip, zstd, lz4 or compress, and
// tar, zip (with the documents built on it), 7z and cpio archives, each
// recognised by its content. Anything else reads as one member holding the
// input's bytes as they are.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <stdexcept>
#include <string>

#include "core/archive_input.h"

struct archive;

namespace tamberlin {

class ArchiveReader;

// The archive cannot be read any further. `reader` tells whose archive it is,
// as it travels out through the readers of the archives inside.
class ArchiveDamage : public std::runtime_error {
 public:
  ArchiveDamage(const ArchiveReader* reader, const std::string& message)
      : std::runtime_error(message), reader(reader) {}
  const ArchiveReader* reader;
};

// The current member cannot be read (encrypted, an unknown method, a bad
// checksum at its end), but the members after it can.
class MemberUnreadable : public std::runtime_error {
 public:
  MemberUnreadable(const ArchiveReader* reader, const std::string& message)
      : std::runtime_error(message), reader(reader) {}
  const ArchiveReader* reader;
};

class ArchiveReader {
 public:
  explicit ArchiveReader(ArchiveInput& input);
  ~ArchiveReader();
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;

  // Recognises what the input holds; false for an empty input. Throws
  // ArchiveDamage, or what the input threw.
  bool open();
  // Moves to the next member; false after the last. Throws as open does, and
  // MemberUnreadable for a member whose header alone is bad.
  bool nextMember();
  // True when the input is an archive of members, false when it is one stream
  // (compressed or not). Known once the first member is reached.
  bool holdsMembers() const;
  // True when a decompressor stands between the input and what is read.
  bool decompresses() const;
  std::string memberName() const;
  // Up to `capacity` bytes of the member's data, 0 at its end. A failure after
  // some bytes were copied is thrown at the next call, so they are kept.
  std::size_t read(char* buffer, std::size_t capacity);

 private:
  struct Callbacks;  // libarchive's calls into the input
  friend struct Callbacks;

  // Throws what the input threw, or else the archive's own failure.
  [[noreturn]] void fail(int status);
  std::string errorText() const;
  // Asks libarchive for the member's next data block; false at the member's end.
  bool nextDataBlock();
  // Serves the zeros of a hole (sparse members), then the block's bytes.
  std::size_t copyFromBlock(char* buffer, std::size_t capacity);

  ArchiveInput& input_;
  archive* archive_;
  std::exception_ptr inputFailure_;
  std::string memberName_;
  // The data block libarchive handed out last, and how far it is used.
  const char* block_ = nullptr;
  std::size_t blockLeft_ = 0;
  std::int64_t blockOffset_ = 0;  // where the rest of the block belongs in the member
  std::int64_t dataOffset_ = 0;   // where the next byte served belongs
  bool dataEnded_ = false;
  std::exception_ptr deferred_;  // a failure met after bytes were copied
};

}  // namespace tamberlin
