#include "core/decompressing_source.h"

#include <algorithm>
#include <utility>

namespace tamberlin {
namespace {

// Ends the token before it, as the end of a file does.
constexpr char kSeparator = '\n';
// A member that is itself compressed or an archive is opened once more, and no
// deeper: each level multiplies what a small file can make the scan do.
constexpr int kLevelsBelow = 1;
// Blocks read from disk for the decompressor. After damage, the scan goes on
// with the raw bytes from the start of the last block, so the block is also
// how far back the raw scan reaches.
constexpr std::size_t kDiskBlock = 256 << 10;
constexpr std::uint64_t kGibibyte = std::uint64_t{1} << 30;

constexpr const char* kExpandsBeyond = "decompresses to more than ";
constexpr const char* kTimesItsSize = " times its size";

std::string limitText(std::uint64_t count, const char* unit) {
  return kExpandsBeyond + std::to_string(count) + unit + kRestScannedRaw;
}

}  // namespace

// The file on disk, counting what is read from it for the gauge.
class DecompressingSource::FileInput : public ArchiveInput {
 public:
  explicit FileInput(std::unique_ptr<ByteSource> file)
      : ArchiveInput(kDiskBlock), file_(std::move(file)) {}

  std::uint64_t size() {
    if (!size_) size_ = file_->size();
    return *size_;
  }
  std::uint64_t bytesRead() const { return bytesRead_.load(std::memory_order_relaxed); }

  bool canSeek() override {
    // Asked before the first read, where moving to the start changes nothing.
    if (!canSeek_) canSeek_ = file_->seekTo(0);
    return *canSeek_;
  }
  std::optional<std::uint64_t> knownSize() override { return size(); }

 protected:
  std::size_t fill(char* buffer, std::size_t capacity) override {
    const std::size_t got = file_->read(buffer, capacity);
    bytesRead_.fetch_add(got, std::memory_order_relaxed);
    return got;
  }
  bool moveTo(std::uint64_t offset) override { return file_->seekTo(offset); }

 private:
  std::unique_ptr<ByteSource> file_;
  std::optional<std::uint64_t> size_;
  std::optional<bool> canSeek_;
  std::atomic<std::uint64_t> bytesRead_{0};
};

DecompressingSource::DecompressingSource(std::unique_ptr<ByteSource> file, ExpansionLimit limit)
    : input_(std::make_unique<FileInput>(std::move(file))), limit_(limit) {}

DecompressingSource::~DecompressingSource() = default;

std::uint64_t DecompressingSource::size() { return input_->size(); }

std::uint64_t DecompressingSource::progressAfter(std::uint64_t) const {
  const std::uint64_t size = input_->size();
  if (finished_.load(std::memory_order_acquire)) return size;
  return std::min(input_->bytesRead(), size);
}

std::string DecompressingSource::note() const { return note_.text; }

std::size_t DecompressingSource::read(char* buffer, std::size_t capacity) {
  if (!started_) {
    started_ = true;
    unpacker_ = std::make_unique<Unpacker>(*input_, kLevelsBelow, note_);
  }
  while (capacity > 0 && !finished_.load(std::memory_order_relaxed)) {
    if (separatorDue_) {
      separatorDue_ = false;
      buffer[0] = kSeparator;
      return 1;
    }
    const std::size_t got =
        unpacker_ ? readUnpacked(buffer, capacity) : input_->readRaw(buffer, capacity);
    if (got > 0) return got;
    // Nothing served and nothing more to say: the file is done.
    if (!separatorDue_) finish();
  }
  return 0;
}

std::size_t DecompressingSource::readUnpacked(char* buffer, std::size_t capacity) {
  const std::uint64_t allowed = allowance();
  if (allowed == 0) {
    // One byte more tells a stream that ends right at the limit from one that
    // goes on past it.
    char probe = 0;
    if (unpacker_->read(&probe, 1) > 0) stopExpanding();
    return 0;
  }
  const std::size_t got =
      unpacker_->read(buffer, static_cast<std::size_t>(std::min<std::uint64_t>(capacity, allowed)));
  unpacked_ += got;
  return got;
}

std::uint64_t DecompressingSource::allowance() const {
  const std::uint64_t limit = ratioBinds() ? basis() * limit_.ratio : limit_.ceiling;
  return limit > unpacked_ ? limit - unpacked_ : 0;
}

bool DecompressingSource::ratioBinds() const {
  return limit_.ratio > 0 && basis() < limit_.ceiling / limit_.ratio;
}

std::uint64_t DecompressingSource::basis() const {
  // A file that grows while read, or a pipe that tells no size, is measured
  // by what was read of it.
  return std::max(input_->size(), input_->bytesRead());
}

void DecompressingSource::stopExpanding() {
  if (ratioBinds()) {
    note_.add(limitText(limit_.ratio, kTimesItsSize));
  } else if (limit_.ceiling >= kGibibyte && limit_.ceiling % kGibibyte == 0) {
    note_.add(limitText(limit_.ceiling / kGibibyte, " GiB"));
  } else {
    note_.add(limitText(limit_.ceiling, " bytes"));
  }
  unpacker_.reset();
  separatorDue_ = true;
}

void DecompressingSource::finish() {
  unpacker_.reset();
  finished_.store(true, std::memory_order_release);
}

}  // namespace tamberlin
