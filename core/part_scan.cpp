#include "core/part_scan.h"

#include <algorithm>
#include <string_view>

#include "core/byte_blocks.h"
#include "core/failure.h"
#include "core/modern_part_cutter.h"
#include "core/scanner.h"

namespace tamberlin {
namespace {

// Enough of a head to know that the token it ends is too long.
constexpr std::size_t kLongestHead = kLongestAcceptedToken + 1;

struct Read {
  std::size_t bytes = 0;
  bool failed = false;
};

// Reads until `want` bytes are in, the file ends or a read fails.
Read readFully(ByteSource& source, std::uint64_t offset, char* buffer, std::size_t want) {
  Read read;
  try {
    while (read.bytes < want) {
      const std::size_t got =
          source.readAt(offset + read.bytes, buffer + read.bytes, want - read.bytes);
      if (got == 0) break;
      read.bytes += got;
    }
  } catch (const Failure&) {
    read.failed = true;
  }
  return read;
}

bool endsToken(char byte) { return byteblocks::endsToken(static_cast<unsigned char>(byte)); }

// Cuts the bytes of a part as they arrive, one read after another.
class PartCutter {
 public:
  PartCutter(TokenCutter& cutter, FoundAddresses& found, PartScan& scan)
      : cutter_(cutter), found_(found), scan_(scan) {
    cutter_.reset();
    scan_.clear();
  }

  // The first read, which holds the byte before the part when there is one.
  // Whether a token runs into the part is known only once that byte is in.
  void first(const char* data, std::size_t lead, std::size_t length) {
    inHead_ = lead > 0 && length > 0 && !endsToken(data[0]);
    if (length > 0 && !inHead_) scan_.headEnds = true;
    if (length > lead) next(data + lead, length - lead);
  }

  void next(const char* data, std::size_t length) {
    scan_.reads.push_back(length);
    std::size_t from = 0;
    if (inHead_) {
      from = byteblocks::tokenEnd(data, 0, length);
      const std::size_t room = kLongestHead - std::min(kLongestHead, scan_.head.size());
      scan_.head.append(data, std::min(from, room));
      if (from == length) return;
      inHead_ = false;
      scan_.headEnds = true;
      ++from;
    }
    cutter_.feed(data + from, length - from, found_);
  }

  // The file ends here.
  void endOfFile() {
    scan_.headEnds = true;
    cutter_.finish(found_);
  }
  // The part ends here, and the file goes on.
  void endOfPart() {
    if (cutter_.holdsCandidate()) scan_.tail.assign(cutter_.candidate());
  }
  // A read failed: the token running is dropped with the cutter's state.
  void readFailed() {}

 private:
  TokenCutter& cutter_;
  FoundAddresses& found_;
  PartScan& scan_;
  bool inHead_ = false;  // the bytes so far all belong to a token begun before the part
};

// Reads `part` through `cut` (a PartCutter or a ModernPartCutter).
template <typename Cut>
void readPart(ByteSource& source, const FilePart& part, std::span<char> buffer, Cut& cut,
              PartScan& scan) {
  const std::size_t lead = part.begin > 0 ? 1 : 0;
  const std::size_t piece = buffer.size() - 1;
  std::uint64_t offset = part.begin - lead;
  const std::size_t want =
      lead + (part.last ? piece : static_cast<std::size_t>(part.end - part.begin));
  Read read = readFully(source, offset, buffer.data(), want);
  cut.first(buffer.data(), lead, read.bytes);
  // The last part reads on to the file's end, however far it has grown since
  // it was opened, in pieces where a read in order would have made its reads;
  // any other part ends at its own end unless the file ends first.
  while (part.last && !read.failed && read.bytes > 0) {
    offset += read.bytes;
    read = readFully(source, offset, buffer.data(), piece);
    if (read.bytes > 0) cut.next(buffer.data(), read.bytes);
  }
  if (read.failed) {
    scan.failed = true;
    cut.readFailed();
  } else if (part.last || read.bytes < want) {
    cut.endOfFile();
  } else {
    cut.endOfPart();
  }
}

}  // namespace

void PartScan::clear() {
  reads.clear();
  head.clear();
  headEnds = false;
  tail.clear();
  failed = false;
}

void scanPart(ByteSource& source, const FilePart& part, std::span<char> buffer, TokenCutter& cutter,
              FoundAddresses& found, PartScan& scan) {
  PartCutter cut(cutter, found, scan);
  readPart(source, part, buffer, cut, scan);
}

void scanPart(ByteSource& source, const FilePart& part, std::span<char> buffer,
              ModernCutter& cutter, FoundAddresses& found, PartScan& scan) {
  ModernPartCutter cut(cutter, found, scan, !part.last);
  readPart(source, part, buffer, cut, scan);
}

PartJoiner::PartJoiner(AddressForms forms) : forms_(forms) {}

void PartJoiner::add(const PartScan& scan, FoundAddresses& found, AddressSink& sink) {
  if (forms_ == AddressForms::Modern) {
    addModern(scan, found, sink);
    return;
  }
  if (!running_.empty()) {
    running_.append(scan.head);
    if (scan.headEnds) {
      joined_.clear();
      acceptToken(running_.data(), running_.size(), joined_);
      if (!joined_.empty()) sink.addAll(joined_.views());
      running_.clear();
    } else if (running_.size() > kLongestAcceptedToken) {
      running_.clear();  // too long already, however it ends
    }
  }
  if (!found.empty()) found.handTo(sink);
  if (scan.failed) {
    running_.clear();
  } else if (scan.headEnds) {
    running_ = scan.tail;
  }
}

void PartJoiner::addModern(const PartScan& scan, FoundAddresses& found, AddressSink& sink) {
  modern_.feed(scan.head.data(), scan.head.size(), joined_);
  // A head ends with a byte that ends every address, or with the file.
  if (scan.headEnds) modern_.finish(joined_);
  handOverJoined(sink);
  if (!found.empty()) found.handTo(sink);
  if (scan.failed) {
    modern_.reset();
  } else if (scan.headEnds) {
    modern_.feed(scan.tail.data(), scan.tail.size(), joined_);
    handOverJoined(sink);
  }
}

void PartJoiner::handOverJoined(AddressSink& sink) {
  if (!joined_.empty()) sink.addAll(joined_.views());
  joined_.clear();
}

}  // namespace tamberlin
