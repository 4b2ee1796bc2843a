// Most bytes of a file lie outside any address, and every address begins with
// a scheme that holds a colon after a 'p', an 's' or an 'o': the cutter finds
// those colons a block at a time, looks back at most six bytes from each for
// a scheme, and reads forward only through addresses, a vector of plain bytes
// at a time. The result is the same as deciding at every byte.
#include "core/modern_cutter.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "core/address_batch.h"
#include "core/modern_byte_blocks.h"

namespace tamberlin {
namespace {

constexpr std::size_t kNowhere = static_cast<std::size_t>(-1);
// The colon of a scheme stands 3 ("ftp:") to 6 ("mailto:") bytes after its start.
constexpr std::size_t kNearestColon = 3;
constexpr std::size_t kFarthestColon = 6;
// How many bytes of a new read join the undecided bytes of the last one: enough
// to decide every one of them.
constexpr std::size_t kJoinedBytes = 2 * modern::kStartWindow;

// The eight bytes before buf[at], the nearest in the highest byte; zeros stand
// for those before buf[0].
std::uint64_t eightBytesBefore(const unsigned char* buf, std::size_t at) {
  std::uint64_t word = 0;
  if (at >= 8) {
    std::memcpy(&word, buf + at - 8, 8);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
  }
  for (std::size_t i = 0; i < at; ++i) word |= std::uint64_t{buf[i]} << (8 * (8 - at + i));
  return word;
}

// Letters as one word, the first in the lowest byte.
constexpr std::uint64_t packed(std::string_view letters) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < letters.size(); ++i) {
    word |= std::uint64_t{static_cast<unsigned char>(letters[i])} << (8 * i);
  }
  return word;
}

// Setting bit 5 turns a capital letter into its small one and makes no other
// byte a letter, so one OR and one compare match a scheme's letters in any case.
constexpr std::uint64_t kSmallLetters = 0x2020202020202020;

// The scheme whose colon is buf[colon], or null. Nearly every colon that gets
// here ends "http" or "https": its scheme is told by one load and a compare or
// two, not by trying each scheme at each place it could begin.
const modern::Scheme* schemeEndingAt(const unsigned char* buf, std::size_t colon, std::size_t end) {
  const std::uint64_t before = eightBytesBefore(buf, colon) | kSmallLetters;
  if (colon + 2 >= end || buf[colon + 1] != '/' || buf[colon + 2] != '/') {
    return (before >> 16) == packed("mailto") ? &modern::kMailto : nullptr;
  }
  // Web text mixes the two unpredictably: one branch for both, on the smaller
  // of their differences, and a select.
  const std::uint64_t httpDiffers = (before >> 32) ^ packed("http");
  const std::uint64_t httpsDiffers = (before >> 24) ^ packed("https");
  if (std::min(httpDiffers, httpsDiffers) == 0) {
    return httpsDiffers == 0 ? &modern::kHttps : &modern::kHttp;
  }
  if ((before >> 32) == packed("ftps")) return &modern::kFtps;
  if ((before >> 40) == packed("ftp")) return &modern::kFtp;
  return nullptr;
}

// Just after the last byte of buf[from, end) that ends every address, or
// `from` when there is none.
std::size_t afterLastRunEnd(const unsigned char* buf, std::size_t from, std::size_t end) {
  for (std::size_t at = end; at > from; --at) {
    if (modern::endsEveryRun(buf[at - 1])) return at;
  }
  return from;
}

static_assert(modern::kLongestRun <= AddressBatch::kLongestAddress / 3,
              "lower-casing a host may lengthen an address");

}  // namespace

ModernCutter::ModernCutter() { run_.reserve(modern::kLongestRun); }

void ModernCutter::reset() {
  inRun_ = false;
  run_.clear();
  runHeld_ = false;
  runLost_ = false;
  sequenceLength_ = 0;
  undecidedLength_ = 0;
  startAllowedAtUndecided_ = true;
  startAllowedAtNextRead_ = true;
}

void ModernCutter::feed(const char* data, std::size_t length, FoundAddresses& found) {
  if (length == 0) return;
  found_ = &found;
  const auto* bytes = reinterpret_cast<Bytes>(data);
  bool startAllowed = startAllowedAtNextRead_;
  startAllowedAtNextRead_ = modern::allowsStartAfter(bytes[length - 1]);
  if (undecidedLength_ > 0) {
    // The undecided bytes and the start of this read, side by side.
    std::array<unsigned char, modern::kStartWindow + kJoinedBytes> joined;
    const std::size_t kept = undecidedLength_;
    const std::size_t taken = std::min(length, kJoinedBytes);
    std::memcpy(joined.data(), undecided_.data(), kept);
    std::memcpy(joined.data() + kept, bytes, taken);
    undecidedLength_ = 0;
    if (taken == length) {
      const std::size_t decided =
          cut(joined.data(), 0, kept + taken, kept + taken, startAllowedAtUndecided_, false);
      keepUndecided(joined.data(), decided, kept + taken, startAllowedAtUndecided_);
      return;
    }
    cut(joined.data(), 0, kept, kept + taken, startAllowedAtUndecided_, false);
    startAllowed = modern::allowsStartAfter(joined[kept - 1]);
  }
  const std::size_t decided = cut(bytes, 0, length, length, startAllowed, false);
  keepUndecided(bytes, decided, length, startAllowed);
}

void ModernCutter::finish(FoundAddresses& found) {
  found_ = &found;
  if (undecidedLength_ > 0) {
    const std::size_t kept = undecidedLength_;
    undecidedLength_ = 0;
    const std::array<unsigned char, modern::kStartWindow> last = undecided_;
    cut(last.data(), 0, kept, kept, startAllowedAtUndecided_, true);
  }
  // A UTF-8 sequence the file cuts short is no character: it ends the address.
  if (inRun_) finishRun({});
  reset();
}

std::size_t ModernCutter::cut(Bytes buf, std::size_t from, std::size_t stop, std::size_t end,
                              bool startAllowedAtZero, bool atFileEnd) {
  // A start needs kStartWindow bytes to be decided, except at the end of the
  // file or before a byte that ends every address: neither a scheme nor the
  // character after it reaches over such a byte. Deciding up to the last one
  // gives a read that fails next the same addresses as a file read in parts,
  // whose parts are cut up to such bytes.
  std::size_t decidable = stop;
  if (!atFileEnd) {
    const std::size_t windowed = end >= modern::kStartWindow ? end - modern::kStartWindow + 1 : 0;
    decidable = std::min(stop, afterLastRunEnd(buf, windowed, end));
  }
  std::size_t pos = from;
  while (pos < stop) {
    if (inRun_) {
      const std::size_t ended = extendRun(buf, pos, stop);
      if (ended == stop) return stop;
      finishRun(
          std::string_view(reinterpret_cast<const char*>(buf) + pieceBegin_, ended - pieceBegin_));
      pos = ended;
      continue;
    }
    const Start start = findStart(buf, pos, decidable, end, startAllowedAtZero);
    if (start.at == decidable) return std::max(pos, decidable);
    startRun(*start.scheme);
    pos = start.at;
  }
  return stop;
}

ModernCutter::Start ModernCutter::findStart(Bytes buf, std::size_t from, std::size_t below,
                                            std::size_t end, bool startAllowedAtZero) const {
  if (from >= below) return {below, nullptr};
  const auto* chars = reinterpret_cast<const char*>(buf);
  const std::size_t lastColon = std::min(end, below + kFarthestColon);
  for (std::size_t pos = from + kNearestColon; pos < lastColon; pos += modernblocks::kColonBlock) {
    std::uint64_t colons = modernblocks::skipToSchemeColons(chars, pos, lastColon);
    // The bytes after the last full block, fewer than a block.
    if (colons == 0 && pos < lastColon) {
      colons = modernblocks::schemeColons(chars + pos, lastColon - pos);
    }
    for (; colons != 0; colons &= colons - 1) {
      const std::size_t colon = pos + std::countr_zero(colons);
      const modern::Scheme* scheme = schemeEndingAt(buf, colon, end);
      if (scheme == nullptr) continue;
      const std::size_t start = colon - scheme->colon();
      if (start < from || start >= below) continue;
      const bool allowed =
          start == 0 ? startAllowedAtZero : modern::allowsStartAfter(buf[start - 1]);
      const std::size_t after = start + scheme->text.size();
      if (allowed && modern::beginsAfterScheme(*scheme, buf + after, end - after)) {
        return {start, scheme};
      }
    }
  }
  return {below, nullptr};
}

void ModernCutter::startRun(const modern::Scheme& scheme) {
  inRun_ = true;
  scheme_ = &scheme;
  run_.clear();
  runHeld_ = false;
  runLost_ = false;
  openParens_ = 0;
  openBrackets_ = 0;
  sequenceLength_ = 0;
}

// An address read in one piece is taken where it stands; one that ran over
// from earlier reads is put together in run_.
void ModernCutter::finishRun(std::string_view lastPiece) {
  inRun_ = false;
  std::string_view run = lastPiece;
  if (runHeld_) {
    holdRun(reinterpret_cast<Bytes>(lastPiece.data()), lastPiece.size());
    run = run_;
  }
  if (runLost_ || run.size() > modern::kLongestRun) return;
  found_->appendWith([&](std::string& text) { return modern::appendAddress(run, *scheme_, text); });
}

void ModernCutter::holdRun(Bytes bytes, std::size_t length) {
  runHeld_ = true;
  if (runLost_) return;
  if (run_.size() + length > modern::kLongestRun) {
    runLost_ = true;
    return;
  }
  run_.append(reinterpret_cast<const char*>(bytes), length);
}

std::size_t ModernCutter::completeSequence(Bytes buf, std::size_t from, std::size_t stop) {
  const modern::Sequence started = modern::classifySequence(sequence_.data(), sequenceLength_);
  const std::size_t taken = std::min(started.length - sequenceLength_, stop - from);
  std::memcpy(sequence_.data() + sequenceLength_, buf + from, taken);
  sequenceLength_ += taken;
  const modern::Sequence sequence = modern::classifySequence(sequence_.data(), sequenceLength_);
  if (sequence.kind == modern::SequenceKind::Incomplete) return stop;
  sequenceLength_ = 0;
  if (sequence.kind == modern::SequenceKind::Ends) return kNowhere;
  holdRun(sequence_.data(), sequence.length);
  return from + taken;
}

std::size_t ModernCutter::extendRun(Bytes buf, std::size_t from, std::size_t stop) {
  std::size_t pos = from;
  pieceBegin_ = from;
  if (sequenceLength_ > 0) {
    pos = completeSequence(buf, from, stop);
    // The bytes looked at are looked at again outside the address.
    if (pos == kNowhere) return from;
    pieceBegin_ = pos;
  }
  const auto* chars = reinterpret_cast<const char*>(buf);
  while (pos < stop) {
    pos = modernblocks::plainRunEnd(chars, pos, stop);
    if (pos == stop) break;
    const unsigned char byte = buf[pos];
    if (byte == '(' || byte == '[') {
      ++(byte == '(' ? openParens_ : openBrackets_);
    } else if (byte == ')' || byte == ']') {
      std::size_t& open = byte == ')' ? openParens_ : openBrackets_;
      if (open == 0) return pos;
      --open;
    } else if (byte >= 0x80) {
      const modern::Sequence sequence = modern::classifySequence(buf + pos, stop - pos);
      if (sequence.kind == modern::SequenceKind::Ends) return pos;
      if (sequence.kind == modern::SequenceKind::Incomplete) {
        holdRun(buf + pieceBegin_, pos - pieceBegin_);
        sequenceLength_ = stop - pos;
        std::memcpy(sequence_.data(), buf + pos, sequenceLength_);
        return stop;
      }
      pos += sequence.length;
      continue;
    } else {
      return pos;
    }
    ++pos;
  }
  holdRun(buf + pieceBegin_, stop - pieceBegin_);
  return stop;
}

void ModernCutter::keepUndecided(Bytes buf, std::size_t from, std::size_t end,
                                 bool startAllowedAtZero) {
  if (from >= end) return;
  undecidedLength_ = end - from;
  std::memcpy(undecided_.data(), buf + from, undecidedLength_);
  startAllowedAtUndecided_ =
      from == 0 ? startAllowedAtZero : modern::allowsStartAfter(buf[from - 1]);
}

}  // namespace tamberlin
