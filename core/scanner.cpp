// The scan looks only at the places where an address can begin: every accepted
// token holds the ':' of its prefix within its first six characters, so the
// scanner finds colons a block at a time, looks back at most six bytes from
// each one that follows a 'p' for the token's start, and reads forward only
// through tokens that carry a prefix. The result is the same as cutting every
// byte into tokens.
#include "core/scanner.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/byte_blocks.h"
#include "core/decompressing_source.h"
#include "core/failure.h"
#include "core/modern_cutter.h"
#include "core/read_ahead.h"
#include "core/scan_entry.h"

namespace tamberlin {
namespace {

// The colon of a prefix stands at most this far into its token ("@http:").
constexpr std::size_t kLongestPrefixHead = 5;
constexpr std::string_view kPrefixHeads[] = {"ftp", "http", "@http"};
static_assert(kLongestAcceptedToken <= AddressBatch::kLongestAddress);
// Files this big are read ahead on a helper thread; for smaller ones starting
// the thread costs more than the overlap saves.
constexpr std::uint64_t kReadAheadFrom = 4 << 20;

class TokenCutter {
 public:
  TokenCutter(const AddressCharSet& set, AddressBatch& sink) : sink_(sink) {
    for (int value = 0; value < 256; ++value) {
      address_[value] = isAddressChar(set, static_cast<unsigned char>(value));
      lower_[value] = static_cast<char>(value >= 'A' && value <= 'Z' ? value + ('a' - 'A') : value);
    }
  }

  void feed(const char* data, std::size_t length) {
    std::size_t pos = 0;
    if (hasPending()) pos = continuePending(data, length);
    if (pos < length) scanFresh(data, length, pos);
    handOver();
  }

  // The end of the file finishes the pending token as a separator would.
  void finish() {
    finishPending();
    handOver();
  }

 private:
  bool isAddress(char byte) const { return address_[static_cast<unsigned char>(byte)]; }

  bool hasPending() const { return pendingLost_ || pendingLength_ > 0; }

  void finishPending() {
    if (!pendingLost_ && pendingLength_ > 0) accept(pending_.data(), pendingLength_);
    pendingLength_ = 0;
    pendingLost_ = false;
  }

  // Extends the token left over from the previous read; answers where fresh
  // tokens begin.
  std::size_t continuePending(const char* data, std::size_t length) {
    const std::size_t end = byteblocks::tokenEnd(data, 0, length);
    holdPending(data, end);
    if (end == length) return length;
    finishPending();
    return end + 1;
  }

  // Keeps no more than one byte past the longest accepted token: enough to know
  // it is too long.
  void holdPending(const char* data, std::size_t length) {
    if (pendingLost_) return;
    const std::size_t room = pending_.size() - pendingLength_;
    const std::size_t kept = std::min(length, room);
    std::memcpy(pending_.data() + pendingLength_, data, kept);
    pendingLength_ += kept;
    if (pendingLength_ > kLongestAcceptedToken) pendingLost_ = true;
  }

  // `regionStart` is a token start: a separator or the start of the file lies
  // just before it. Colons are found a block at a time, and only those right
  // after a 'p' are looked at closely.
  void scanFresh(const char* data, std::size_t length, std::size_t regionStart) {
    std::size_t pos = regionStart;
    while (pos < length) {
      const std::size_t count = std::min(byteblocks::kPrefixBlock, length - pos);
      std::uint64_t candidates = byteblocks::prefixColons(data, data + pos, count);
      std::size_t next = pos + count;
      for (; candidates != 0; candidates &= candidates - 1) {
        const std::size_t colon = pos + std::countr_zero(candidates);
        std::size_t start = 0;
        if (!prefixEndsAt(data, regionStart, colon, start)) continue;
        const std::size_t end = byteblocks::tokenEnd(data, colon + 1, length);
        if (end == length) {
          holdPending(data + start, length - start);
          return;
        }
        accept(data + start, end - start);
        next = regionStart = end + 1;
        break;
      }
      pos = next;
    }
    keepTail(data, length, regionStart);
  }

  // True when the colon, which follows a 'p' or 'P', closes "ftp:", "http:" or
  // "@http:" (any case) at the start of a token; `start` is then that token's
  // first byte.
  bool prefixEndsAt(const char* data, std::size_t regionStart, std::size_t colon,
                    std::size_t& start) const {
    if (colon == regionStart) return false;
    const std::size_t lowest =
        std::max(regionStart, colon > kLongestPrefixHead ? colon - kLongestPrefixHead - 1 : 0);
    start = colon;
    while (start > lowest && isAddress(data[start - 1])) --start;
    if (start == lowest && lowest != regionStart) return false;
    const std::size_t headLength = colon - start;
    return std::any_of(std::begin(kPrefixHeads), std::end(kPrefixHeads),
                       [&](std::string_view head) {
                         if (head.size() != headLength) return false;
                         for (std::size_t i = 0; i < headLength; ++i) {
                           if (lower_[static_cast<unsigned char>(data[start + i])] != head[i]) {
                             return false;
                           }
                         }
                         return true;
                       });
  }

  // The token running into the next read. One of more than six bytes whose start
  // lies beyond the look-back can no longer carry a prefix: its colons were all
  // examined above.
  void keepTail(const char* data, std::size_t length, std::size_t regionStart) {
    const std::size_t lowest = std::max(
        regionStart, length > kLongestPrefixHead + 1 ? length - kLongestPrefixHead - 2 : 0);
    std::size_t start = length;
    while (start > lowest && isAddress(data[start - 1])) --start;
    if (start == length) return;
    if (start == lowest && lowest != regionStart) {
      pendingLost_ = true;
      return;
    }
    holdPending(data + start, length - start);
  }

  // Accepted addresses of one read are handed over together (see addAll).
  void accept(const char* token, std::size_t length) {
    if (length > kLongestAcceptedToken) return;
    const std::size_t start = accepted_.size();
    accepted_.resize(start + length);
    char* lowered = accepted_.data() + start;
    // Arithmetic rather than the table, so that the compiler does many bytes
    // at a time: this loop copies every accepted byte.
    for (std::size_t i = 0; i < length; ++i) {
      const auto byte = static_cast<unsigned char>(token[i]);
      const bool upper = static_cast<unsigned char>(byte - 'A') < 26;
      lowered[i] = static_cast<char>(byte + (upper ? 'a' - 'A' : 0));
    }
    const std::string_view address = stripTrailingDots(std::string_view(lowered, length));
    const bool kept = address.size() >= kShortestAcceptedToken && hasAddressPrefix(address);
    accepted_.resize(kept ? start + address.size() : start);
    if (kept) acceptedEnds_.push_back(start + address.size());
  }

  void handOver() {
    views_.clear();
    std::size_t start = 0;
    for (std::size_t end : acceptedEnds_) {
      views_.emplace_back(accepted_.data() + start, end - start);
      start = end;
    }
    sink_.addAll(views_);
    accepted_.clear();
    acceptedEnds_.clear();
  }

  AddressBatch& sink_;
  std::array<bool, 256> address_{};
  std::array<char, 256> lower_{};
  std::array<char, kLongestAcceptedToken + 1> pending_{};
  std::size_t pendingLength_ = 0;
  bool pendingLost_ = false;  // it can no longer be accepted, however it ends
  std::string accepted_;      // this read's accepted addresses, back to back
  std::vector<std::size_t> acceptedEnds_;
  std::vector<std::string_view> views_;
};

// Tells the progress every read and every position at which the whole-number
// percentage of the size changes, so a gauge that redraws on change misses none.
class ProgressSteps {
 public:
  ProgressSteps(ScanProgress* progress, std::uint64_t size) : progress_(progress), size_(size) {
    next_ = stepAfter(0);
  }

  void advanceTo(std::uint64_t done) {
    if (progress_ == nullptr) return;
    while (next_ != 0 && next_ < done) {
      progress_->bytesScanned(next_);
      next_ = stepAfter(next_);
    }
    if (next_ == done) next_ = stepAfter(done);
    progress_->bytesScanned(done);
    last_ = done;
  }

  // The end of the file: told only when the last read did not already say it.
  void finish(std::uint64_t done) {
    if (progress_ != nullptr && done != last_) advanceTo(done);
  }

 private:
  using Wide = unsigned __int128;

  // The first position past `done` with a higher percentage; 0 beyond 100%.
  std::uint64_t stepAfter(std::uint64_t done) const {
    if (size_ == 0 || done >= size_) return 0;
    const Wide percent = Wide{done} * 100 / size_;
    const Wide reached = (percent + 1) * size_;
    return static_cast<std::uint64_t>((reached + 99) / 100);
  }

  ScanProgress* progress_;
  std::uint64_t size_;
  std::uint64_t next_ = 0;
  std::uint64_t last_ = 0;
};

// Reads the whole source through `cutter`, telling the progress as it goes.
template <typename Cutter>
void cutAll(ByteSource& source, Cutter& cutter, ScanProgress* progress, std::size_t readSize,
            std::uint64_t size) {
  const std::size_t capacity = std::max<std::size_t>(readSize, 1);
  ProgressSteps steps(progress, size);
  std::uint64_t done = 0;
  const auto consume = [&](std::span<const char> bytes) {
    cutter.feed(bytes.data(), bytes.size());
    done += bytes.size();
    steps.advanceTo(source.progressAfter(done));
  };
  if (size >= kReadAheadFrom) {
    ReadAhead reads(source, capacity);
    for (auto bytes = reads.next(); !bytes.empty(); bytes = reads.next()) consume(bytes);
  } else {
    const auto buffer = std::make_unique_for_overwrite<char[]>(capacity);
    while (const std::size_t got = source.read(buffer.get(), capacity))
      consume({buffer.get(), got});
  }
  cutter.finish();
  steps.finish(source.progressAfter(done));
}

}  // namespace

ScanOutcome scanSource(ByteSource& source, AddressBatch& sink, ScanProgress* progress,
                       std::size_t readSize, const std::string& path, AddressForms forms) {
  try {
    const std::uint64_t size = source.size();
    if (progress != nullptr) progress->fileStarted(path, size);
    if (forms == AddressForms::Modern) {
      ModernCutter cutter(sink);
      cutAll(source, cutter, progress, readSize, size);
    } else {
      TokenCutter cutter(addressCharSet(), sink);
      cutAll(source, cutter, progress, readSize, size);
    }
    return ScanOutcome::Completed;
  } catch (const Failure&) {
    return ScanOutcome::AccessDenied;
  }
}

std::string_view scanEntry(const std::string& entry, AddressBatch& addList,
                           AddressBatch& removeList, ScanProgress* progress,
                           const ScanOptions& options) {
  const bool remove = isRemoveEntry(entry);
  const std::string path = entryPath(entry);
  std::unique_ptr<ByteSource> source;
  try {
    source = options.opener(path);
  } catch (const Failure&) {
  }
  if (source == nullptr) return kAccessDenied;
  if (options.decompress) source = std::make_unique<DecompressingSource>(std::move(source));
  const ScanOutcome outcome = scanSource(*source, remove ? removeList : addList, progress,
                                         options.readSize, path, options.forms);
  if (const std::string note = source->note(); !note.empty() && progress != nullptr) {
    progress->fileNote(path, note);
  }
  return outcome == ScanOutcome::Completed ? kScanCompleted : kAccessDenied;
}

}  // namespace tamberlin
