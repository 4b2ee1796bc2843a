/*
 * Runs libarchive over an ArchiveInput and serves one member at a time as a flat run of bytes,
 * with the holes of sparse members filled in. libarchive pulls its input through static callbacks;
 * an exception must not cross its C frames, so they park it in inputFailure_ and fail() rethrows
 * it once libarchive has returned. Callers open first, move to a member, then read until 0 before
 * moving on.
 */
#include "core/archive_reader.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <utility>

namespace tamberlin {
namespace {

// libarchive leaves some failures without a text.
constexpr const char* kDamagedData = "damaged data";

using SupportCall = int (*)(archive*);
// Only what libarchive decodes itself: the filters that would start an outside
// program are left out, and so are formats that plain text could pass for.
constexpr SupportCall kFilters[] = {
    archive_read_support_filter_gzip, archive_read_support_filter_bzip2,
    archive_read_support_filter_xz,   archive_read_support_filter_lzma,
    archive_read_support_filter_lzip, archive_read_support_filter_zstd,
    archive_read_support_filter_lz4,  archive_read_support_filter_compress,
};
constexpr SupportCall kFormats[] = {
    archive_read_support_format_tar,
    archive_read_support_format_zip,
    archive_read_support_format_7zip,
    archive_read_support_format_cpio,
    // Bids only when nothing else does: the input is one stream of bytes.
    archive_read_support_format_raw,
};

}  // namespace

struct ArchiveReader::Callbacks {
  static la_ssize_t readBlock(archive*, void* self, const void** buffer) {
    auto& reader = *static_cast<ArchiveReader*>(self);
    try {
      // The bytes stay in the input's own buffer, which holds until the next block is asked for.
      // An empty block returns 0, which libarchive takes as the end of the input.
      const std::span<const char> block = reader.input_.nextBlock();
      *buffer = block.data();
      return static_cast<la_ssize_t>(block.size());
    } catch (...) {
      reader.inputFailure_ = std::current_exception();
      return ARCHIVE_FATAL;
    }
  }

  static la_int64_t seek(archive*, void* self, la_int64_t offset, int whence) {
    auto& reader = *static_cast<ArchiveReader*>(self);
    try {
      // Stays empty for SEEK_END on an input that does not know its size, and the seek then fails.
      // With a known size of 1000, SEEK_END and offset -22 lead to 978.
      std::optional<std::uint64_t> base;
      if (whence == SEEK_SET) base = 0;
      if (whence == SEEK_CUR) base = reader.input_.position();
      if (whence == SEEK_END) base = reader.input_.knownSize();
      if (!base) return ARCHIVE_FATAL;
      const la_int64_t target = static_cast<la_int64_t>(*base) + offset;
      if (target < 0 || !reader.input_.seekTo(static_cast<std::uint64_t>(target))) {
        return ARCHIVE_FATAL;
      }
      return target;
    } catch (...) {
      reader.inputFailure_ = std::current_exception();
      return ARCHIVE_FATAL;
    }
  }
};

ArchiveReader::ArchiveReader(ArchiveInput& input) : input_(input), archive_(archive_read_new()) {
  if (archive_ == nullptr) throw std::bad_alloc();
  for (SupportCall support : kFilters) support(archive_);
  for (SupportCall support : kFormats) support(archive_);
  archive_read_set_read_callback(archive_, Callbacks::readBlock);
  // Seeking lets 7z and zip read their directories at the end; a stream that
  // cannot seek is read front to back.
  if (input_.canSeek()) archive_read_set_seek_callback(archive_, Callbacks::seek);
  // libarchive keeps this bare pointer for its callbacks, so the reader must stay at one address
  // for as long as the archive lives.
  archive_read_set_callback_data(archive_, this);
}

ArchiveReader::~ArchiveReader() { archive_read_free(archive_); }

bool ArchiveReader::open() {
  const int status = archive_read_open1(archive_);
  // libarchive's codes fall as the trouble grows: OK is 0, WARN -20, FAILED -25, FATAL -30. An
  // opening that only warns therefore counts as a success.
  if (status >= ARCHIVE_WARN) return true;
  // A failure before a single byte was handed out, with no exception parked, means the input was
  // empty, which is no damage.
  if (!inputFailure_ && !input_.handedAny()) return false;
  fail(ARCHIVE_FATAL);
}

bool ArchiveReader::nextMember() {
  for (;;) {
    archive_entry* entry = nullptr;
    const int status = archive_read_next_header(archive_, &entry);
    if (status == ARCHIVE_EOF) return false;
    // A damaged header the format could step over: it has, so look again.
    if (status == ARCHIVE_RETRY && !inputFailure_) continue;
    if (status < ARCHIVE_WARN) fail(ARCHIVE_FATAL);
    const char* name = archive_entry_pathname(entry);
    memberName_ = name != nullptr ? name : "";
    // The old block lies in libarchive's memory and is no longer valid after the move, and offsets
    // count from the start of each member.
    block_ = nullptr;
    blockLeft_ = 0;
    blockOffset_ = dataOffset_ = 0;
    dataEnded_ = false;
    return true;
  }
}

bool ArchiveReader::holdsMembers() const { return archive_format(archive_) != ARCHIVE_FORMAT_RAW; }

// The first filter is the input itself.
bool ArchiveReader::decompresses() const { return archive_filter_count(archive_) > 1; }

std::string ArchiveReader::memberName() const { return memberName_; }

std::size_t ArchiveReader::read(char* buffer, std::size_t capacity) {
  if (deferred_) std::rethrow_exception(std::exchange(deferred_, nullptr));
  std::size_t copied = 0;
  while (copied < capacity) {
    // Both conditions matter: an empty block may still lie ahead of dataOffset_, as when a member
    // ends in a hole, and its zeros must go out before the next block is fetched.
    if (blockLeft_ == 0 && blockOffset_ == dataOffset_) {
      try {
        if (!nextDataBlock()) break;
      } catch (...) {
        if (copied == 0) throw;
        deferred_ = std::current_exception();
        break;
      }
    }
    copied += copyFromBlock(buffer + copied, capacity - copied);
  }
  return copied;
}

bool ArchiveReader::nextDataBlock() {
  // Further reads after the end are answered here without calling libarchive again, until
  // nextMember clears the flag.
  if (dataEnded_) return false;
  const void* data = nullptr;
  std::size_t size = 0;
  la_int64_t offset = 0;
  const int status = archive_read_data_block(archive_, &data, &size, &offset);
  if (status == ARCHIVE_EOF) {
    dataEnded_ = true;
    return false;
  }
  if (status != ARCHIVE_OK) fail(status);
  block_ = static_cast<const char*>(data);
  blockLeft_ = size;
  // A block never goes back; one that did would only repeat bytes.
  blockOffset_ = std::max<std::int64_t>(offset, dataOffset_);
  return true;
}

std::size_t ArchiveReader::copyFromBlock(char* buffer, std::size_t capacity) {
  // With dataOffset_ at 100, a block placed at 4196 and a capacity of 1000, four calls give 1000
  // zeros each and a fifth gives 96; the next one copies the block's own bytes.
  if (blockOffset_ > dataOffset_) {
    const auto hole = static_cast<std::uint64_t>(blockOffset_ - dataOffset_);
    const std::size_t zeros = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, hole));
    std::memset(buffer, 0, zeros);
    dataOffset_ += static_cast<std::int64_t>(zeros);
    return zeros;
  }
  const std::size_t count = std::min(capacity, blockLeft_);
  if (count == 0) return 0;  // an empty block may come without any place
  std::memcpy(buffer, block_, count);
  block_ += count;
  blockLeft_ -= count;
  blockOffset_ += static_cast<std::int64_t>(count);
  dataOffset_ += static_cast<std::int64_t>(count);
  return count;
}

void ArchiveReader::fail(int status) {
  // The input's exception goes first, since libarchive's error is then only its consequence; the
  // exchange clears it so that it is thrown once.
  if (inputFailure_) std::rethrow_exception(std::exchange(inputFailure_, nullptr));
  // FATAL ends the whole archive, while milder codes such as WARN or FAILED cost only the current
  // member. Both exceptions carry this reader, so that nested readers can tell whose failure it
  // is.
  if (status <= ARCHIVE_FATAL) throw ArchiveDamage(this, errorText());
  throw MemberUnreadable(this, errorText());
}

std::string ArchiveReader::errorText() const {
  const char* text = archive_error_string(archive_);
  return text != nullptr && *text != '\0' ? text : kDamagedData;
}

}  // namespace tamberlin
