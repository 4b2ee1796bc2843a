// The cutter looks only at the places where an address can begin: every
// accepted token holds the ':' of its prefix within its first six characters,
// so it finds colons a block at a time, looks back at most six bytes from each
// one that follows a 'p' for the token's start, and reads forward only through
// tokens that carry a prefix. The result is the same as cutting every byte
// into tokens.
#include "core/token_cutter.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <string_view>

#include "core/byte_blocks.h"

namespace tamberlin {
namespace {

// The colon of a prefix stands at most this far into its token ("@http:").
constexpr std::size_t kLongestPrefixHead = 5;
constexpr std::string_view kPrefixHeads[] = {"ftp", "http", "@http"};

}  // namespace

TokenCutter::TokenCutter() {
  for (int value = 0; value < 256; ++value) {
    address_[value] = isAddressChar(addressCharSet(), static_cast<unsigned char>(value));
    lower_[value] = static_cast<char>(value >= 'A' && value <= 'Z' ? value + ('a' - 'A') : value);
  }
}

void TokenCutter::feed(const char* data, std::size_t length, FoundAddresses& found) {
  std::size_t pos = 0;
  if (hasPending()) pos = continuePending(data, length, found);
  if (pos < length) scanFresh(data, length, pos, found);
}

void TokenCutter::finish(FoundAddresses& found) { finishPending(found); }

void TokenCutter::reset() {
  pendingLength_ = 0;
  pendingLost_ = false;
}

void TokenCutter::finishPending(FoundAddresses& found) {
  if (!pendingLost_ && pendingLength_ > 0) acceptToken(pending_.data(), pendingLength_, found);
  reset();
}

// Extends the token left over from the previous feed; answers where fresh
// tokens begin.
std::size_t TokenCutter::continuePending(const char* data, std::size_t length,
                                         FoundAddresses& found) {
  const std::size_t end = byteblocks::tokenEnd(data, 0, length);
  holdPending(data, end);
  if (end == length) return length;
  finishPending(found);
  return end + 1;
}

// Keeps no more than one byte past the longest accepted token: enough to know
// it is too long.
void TokenCutter::holdPending(const char* data, std::size_t length) {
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
void TokenCutter::scanFresh(const char* data, std::size_t length, std::size_t regionStart,
                            FoundAddresses& found) {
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
      acceptToken(data + start, end - start, found);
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
bool TokenCutter::prefixEndsAt(const char* data, std::size_t regionStart, std::size_t colon,
                               std::size_t& start) const {
  if (colon == regionStart) return false;
  const std::size_t lowest =
      std::max(regionStart, colon > kLongestPrefixHead ? colon - kLongestPrefixHead - 1 : 0);
  start = colon;
  while (start > lowest && isAddress(data[start - 1])) --start;
  if (start == lowest && lowest != regionStart) return false;
  const std::size_t headLength = colon - start;
  return std::any_of(std::begin(kPrefixHeads), std::end(kPrefixHeads), [&](std::string_view head) {
    if (head.size() != headLength) return false;
    for (std::size_t i = 0; i < headLength; ++i) {
      if (lower_[static_cast<unsigned char>(data[start + i])] != head[i]) return false;
    }
    return true;
  });
}

// The token running into the next feed. One of more than six bytes whose start
// lies beyond the look-back can no longer carry a prefix: its colons were all
// examined above.
void TokenCutter::keepTail(const char* data, std::size_t length, std::size_t regionStart) {
  const std::size_t lowest =
      std::max(regionStart, length > kLongestPrefixHead + 1 ? length - kLongestPrefixHead - 2 : 0);
  std::size_t start = length;
  while (start > lowest && isAddress(data[start - 1])) --start;
  if (start == length) return;
  if (start == lowest && lowest != regionStart) {
    pendingLost_ = true;
    return;
  }
  holdPending(data + start, length - start);
}

void acceptToken(const char* token, std::size_t length, FoundAddresses& found) {
  if (length > kLongestAcceptedToken) return;
  char* lowered = found.extend(length);
  // Arithmetic rather than the table, so that the compiler does many bytes at
  // a time: this loop copies every accepted byte.
  for (std::size_t i = 0; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(token[i]);
    const bool upper = static_cast<unsigned char>(byte - 'A') < 26;
    lowered[i] = static_cast<char>(byte + (upper ? 'a' - 'A' : 0));
  }
  const std::string_view address = stripTrailingDots(std::string_view(lowered, length));
  const bool accepted = address.size() >= kShortestAcceptedToken && hasAddressPrefix(address);
  found.settle(length, accepted ? address.size() : 0);
}

}  // namespace tamberlin
