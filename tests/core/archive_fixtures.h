#pragma once
// Compressed files and archives made in memory with libarchive's writer, and a
// file in memory to read them from, for the tests of looking inside them.
#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/failure.h"
#include "core/scanner.h"

namespace tamberlin::testing {

struct Member {
  std::string name;
  std::string bytes;
};

struct ArchiveOptions {
  const char* filter = "none";       // "gzip", "bzip2", "xz", "zstd", ... or "none"
  const char* passphrase = nullptr;  // zip members encrypted with it
};

namespace detail {

inline la_ssize_t appendTo(archive*, void* out, const void* data, std::size_t size) {
  static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
  return static_cast<la_ssize_t>(size);
}

inline void check(archive* writer, int status) {
  if (status < ARCHIVE_WARN) throw std::runtime_error(archive_error_string(writer));
}

}  // namespace detail

// `members` written as an archive of `format` ("zip", "ustar", "7zip", "cpio",
// or "raw" for one member that is just a compressed stream).
inline std::string archived(const std::vector<Member>& members, const char* format,
                            const ArchiveOptions& options = {}) {
  std::string out;
  archive* writer = archive_write_new();
  detail::check(writer, archive_write_set_format_by_name(writer, format));
  if (std::strcmp(options.filter, "none") != 0) {
    detail::check(writer, archive_write_add_filter_by_name(writer, options.filter));
  }
  if (options.passphrase != nullptr) {
    detail::check(writer, archive_write_set_options(writer, "zip:encryption=traditional"));
    detail::check(writer, archive_write_set_passphrase(writer, options.passphrase));
  }
  // No padding to whole blocks: the bytes end where the archive does.
  detail::check(writer, archive_write_set_bytes_per_block(writer, 0));
  detail::check(writer, archive_write_open(writer, &out, nullptr, detail::appendTo, nullptr));
  for (const Member& member : members) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, member.name.c_str());
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_size(entry, static_cast<la_int64_t>(member.bytes.size()));
    detail::check(writer, archive_write_header(writer, entry));
    if (!member.bytes.empty() &&
        archive_write_data(writer, member.bytes.data(), member.bytes.size()) < 0) {
      throw std::runtime_error(archive_error_string(writer));
    }
    archive_entry_free(entry);
  }
  detail::check(writer, archive_write_close(writer));
  archive_write_free(writer);
  return out;
}

// `bytes` as one compressed stream, as gzip or xz makes it.
inline std::string compressed(const std::string& bytes, const char* filter) {
  return archived({{"data", bytes}}, "raw", {filter});
}

// A file in memory: read in pieces of at most the asked size, optionally
// seekable, optionally failing once `failAfter` bytes have been read.
class FileInMemory : public ByteSource {
 public:
  explicit FileInMemory(std::string bytes, bool seekable = true,
                        std::optional<std::size_t> failAfter = std::nullopt)
      : bytes_(std::move(bytes)), seekable_(seekable), failAfter_(failAfter) {}

  std::uint64_t size() override { return bytes_.size(); }

  std::size_t read(char* buffer, std::size_t capacity) override {
    if (failAfter_ && readSoFar_ >= *failAfter_) throw Failure("Read error");
    std::size_t count = std::min(capacity, bytes_.size() - std::min(position_, bytes_.size()));
    if (failAfter_) count = std::min(count, *failAfter_ - readSoFar_);
    std::memcpy(buffer, bytes_.data() + position_, count);
    position_ += count;
    readSoFar_ += count;
    return count;
  }

  bool seekTo(std::uint64_t offset) override {
    if (!seekable_) return false;
    position_ = static_cast<std::size_t>(std::min<std::uint64_t>(offset, bytes_.size()));
    return true;
  }

 private:
  std::string bytes_;
  bool seekable_;
  std::optional<std::size_t> failAfter_;
  std::size_t position_ = 0;
  std::size_t readSoFar_ = 0;
};

}  // namespace tamberlin::testing
