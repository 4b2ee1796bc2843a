#pragma once
// A big file read in parts side by side. Each part reads only its own bytes
// (and the one before, to know whether a token runs into it). It cuts the
// tokens that begin in it, and reports the two it cannot finish alone: the
// end of the token that runs into it (its head) and the token that runs out
// of it (its tail). Taken in order, a PartJoiner puts each tail together with
// the heads after it, so that the parts give exactly the addresses, and the
// order, of reading the file from start to end.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/address_forms.h"
#include "core/address_sink.h"
#include "core/byte_source.h"
#include "core/found_addresses.h"
#include "core/modern_cutter.h"
#include "core/token_cutter.h"

namespace tamberlin {

struct FilePart {
  std::uint64_t begin = 0;
  std::uint64_t end = 0;  // ignored for the last part, which reads to the file's end
  bool last = false;
};

struct PartScan {
  void clear();

  // Bytes of the part read, one entry per read, for the progress.
  std::vector<std::uint64_t> reads;
  // The end of a token begun before the part (no longer than an accepted
  // token can be, plus one byte), and whether it ends within the part: at a
  // separator, or at the end of the file. By the modern rule: the bytes up to
  // and with the first that ends every address.
  std::string head;
  bool headEnds = true;
  // The token running out of the part, when it may still be accepted. By the
  // modern rule: the bytes after the last that ends every address.
  std::string tail;
  // A read failed: the part ends after the bytes in `reads`, as a read in
  // order would have failed there.
  bool failed = false;
};

// Reads `part` with readAt() into `buffer` (room for the part's length plus
// one; the last part reads its bytes in pieces of that size), appending the
// addresses that begin and end in it to `found`.
void scanPart(ByteSource& source, const FilePart& part, std::span<char> buffer, TokenCutter& cutter,
              FoundAddresses& found, PartScan& scan);
// The same by the modern rule (see core/modern_part_cutter.h): the head runs
// to the first byte that ends every address, the tail from after the last.
void scanPart(ByteSource& source, const FilePart& part, std::span<char> buffer,
              ModernCutter& cutter, FoundAddresses& found, PartScan& scan);

// Hands the addresses of a file's parts, taken in order, to a sink.
class PartJoiner {
 public:
  // Parts scanned by the rule of `forms`.
  explicit PartJoiner(AddressForms forms = AddressForms::Classic);

  // The address that ran into the part (once it has ended), then the part's
  // own. After a failed part the file ends.
  void add(const PartScan& scan, FoundAddresses& found, AddressSink& sink);

 private:
  // The last part's tail and this one's head are cut in one stream, which
  // goes on while a part holds nothing but head.
  void addModern(const PartScan& scan, FoundAddresses& found, AddressSink& sink);
  void handOverJoined(AddressSink& sink);

  AddressForms forms_;
  ModernCutter modern_;
  std::string running_;  // a token running out of the parts so far that may still be accepted
  FoundAddresses joined_;
};

}  // namespace tamberlin
