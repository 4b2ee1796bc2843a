// The fast scanner against the plain byte-by-byte one, on arbitrary bytes, read
// in several block sizes down to 1 byte and all at once, in irregular short reads, and with a
// read that fails part-way; and read in parts side by side (of 1, 2, 3 and 7 bytes and at
// split points the input chooses), which must give what a read in order gives, in its order.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "core/part_scan.h"
#include "core/scanner.h"
#include "fuzz/checked_progress.h"
#include "tests/core/memory_source.h"
#include "tests/core/reference_scanner.h"

namespace {

using tamberlin::AddressBatch;
using tamberlin::ScanOutcome;
using tamberlin::fuzzing::CheckedProgress;
using Addresses = std::set<std::string>;

// Hands out the bytes in reads of the next length of `pattern` (capped by the
// caller's capacity), and fails once `failAt` bytes have gone out.
class MemorySource : public tamberlin::ByteSource {
 public:
  MemorySource(std::string_view bytes, std::vector<std::size_t> pattern, std::size_t failAt)
      : bytes_(bytes), pattern_(std::move(pattern)), failAt_(failAt) {}

  std::uint64_t size() override { return bytes_.size(); }

  std::size_t read(char* buffer, std::size_t capacity) override {
    const std::size_t end = std::min(failAt_, bytes_.size());
    if (position_ == end && failAt_ <= bytes_.size()) throw tamberlin::Failure("read failed");
    std::size_t n = std::min(capacity, end - position_);
    if (!pattern_.empty()) n = std::min(n, pattern_[reads_++ % pattern_.size()]);
    std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    return n;
  }

 private:
  std::string_view bytes_;
  std::vector<std::size_t> pattern_;
  std::size_t failAt_;
  std::size_t position_ = 0;
  std::size_t reads_ = 0;
};

Addresses scan(std::string_view bytes, std::size_t readSize, std::vector<std::size_t> pattern,
               std::size_t failAt, ScanOutcome expectedOutcome) {
  MemorySource source(bytes, std::move(pattern), failAt);
  AddressBatch batch;
  CheckedProgress progress;
  const ScanOutcome outcome = tamberlin::scanSource(source, batch, &progress, readSize, "fuzz");
  if (outcome != expectedOutcome) std::abort();
  if (outcome == ScanOutcome::Completed && progress.done() != bytes.size()) std::abort();
  std::vector<std::string> taken = batch.take();
  Addresses found(taken.begin(), taken.end());
  if (found.size() != taken.size()) std::abort();  // the batch folds duplicates
  return found;
}

// What a scan that fails after `failAt` bytes keeps: the tokens that a separator
// within those bytes finished; the token still running is dropped.
Addresses referenceUntilFailure(std::string_view bytes, std::size_t failAt) {
  std::string_view read = bytes.substr(0, failAt);
  std::size_t finished = 0;
  for (std::size_t i = read.size(); i > 0; --i) {
    if (!tamberlin::testing::referenceIsAddressChar(static_cast<unsigned char>(read[i - 1]))) {
      finished = i;
      break;
    }
  }
  return tamberlin::testing::referenceScan(read.substr(0, finished));
}

std::vector<std::string> inOrder(tamberlin::AddressBatch& batch) {
  std::vector<std::string> found;
  for (std::string_view address : batch.views()) found.emplace_back(address);
  return found;
}

std::vector<std::string> scanInOrder(std::string_view bytes, std::size_t failAt) {
  MemorySource source(bytes, {}, failAt);
  AddressBatch batch;
  tamberlin::scanSource(source, batch, nullptr, 4096, "fuzz");
  return inOrder(batch);
}

// Parts of the given lengths, taken in turn; the last reads to the end.
std::vector<std::string> scanInParts(std::string_view bytes,
                                     const std::vector<std::size_t>& lengths, std::size_t failAt) {
  // The bytes from `failAt` on cannot be read.
  tamberlin::testing::MemorySource source(std::string(bytes), failAt,
                                          tamberlin::testing::MemorySource::Access::Positional);
  AddressBatch batch;
  tamberlin::TokenCutter cutter;
  tamberlin::FoundAddresses found;
  tamberlin::PartScan scan;
  tamberlin::PartJoiner joiner;
  std::vector<char> buffer(64 + 1);
  std::uint64_t begin = 0;
  for (std::size_t i = 0;; ++i) {
    const std::size_t length = lengths[i % lengths.size()];
    const bool last = begin + length >= bytes.size();
    found.clear();
    tamberlin::scanPart(source, {begin, begin + length, last}, buffer, cutter, found, scan);
    joiner.add(scan, found, batch);
    if (last || scan.failed) return inOrder(batch);
    begin += length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Addresses expected = tamberlin::testing::referenceScan(bytes);
  const std::size_t never = SIZE_MAX;
  // The last size reads the whole input at once, as the program's large reads do.
  for (std::size_t readSize : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7},
                               std::size_t{64}, std::size_t{4096}, size + 1}) {
    if (scan(bytes, readSize, {}, never, ScanOutcome::Completed) != expected) std::abort();
  }
  // Short reads of changing length, as pipes and network files give them.
  const std::vector<std::size_t> irregular = {1, 5, 4096, 2, 300, 7, 6};
  if (scan(bytes, 4096, irregular, never, ScanOutcome::Completed) != expected) std::abort();
  // A medium that fails part-way: what was finished before stays.
  const std::size_t failAt = size == 0 ? 0 : data[0] * size / 256;
  if (scan(bytes, 3, irregular, failAt, ScanOutcome::AccessDenied) !=
      referenceUntilFailure(bytes, failAt)) {
    std::abort();
  }
  // In parts side by side, whole and failing.
  std::vector<std::size_t> chosen;
  for (std::size_t i = 0; i < std::min<std::size_t>(size, 16); ++i)
    chosen.push_back(1 + data[i] % 64);
  if (chosen.empty()) chosen.push_back(1);
  for (std::size_t end : {never, failAt}) {
    const std::vector<std::string> expected = scanInOrder(bytes, end);
    for (const std::vector<std::size_t>& lengths :
         {std::vector<std::size_t>{1}, {2}, {3}, {7}, chosen}) {
      if (scanInParts(bytes, lengths, end) != expected) std::abort();
    }
  }
  return 0;
}
