// The fast scanner under the modern rule against the plain byte-by-byte one,
// on arbitrary bytes, read in several block sizes down to 1 byte and all at
// once, in irregular short reads, and with a read that fails part-way; and
// read in parts side by side (of 1, 2, 3 and 7 bytes and of lengths taken from
// the input), whole and failing, against one read in order.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "core/modern_cutter.h"
#include "core/modern_rule.h"
#include "core/part_scan.h"
#include "core/scanner.h"
#include "tests/core/memory_source.h"
#include "tests/core/modern_reference_scanner.h"

namespace {

using tamberlin::AddressBatch;
using tamberlin::ScanOutcome;
using Addresses = std::set<std::string>;

// Hands out the bytes in reads of the next length of `pattern` (capped by the
// caller's capacity), and fails once `failAt` bytes have gone out.
class PatternSource : public tamberlin::ByteSource {
 public:
  PatternSource(std::string_view bytes, std::vector<std::size_t> pattern, std::size_t failAt)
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
  PatternSource source(bytes, std::move(pattern), failAt);
  AddressBatch batch;
  const ScanOutcome outcome = tamberlin::scanSource(source, batch, nullptr, readSize, "fuzz",
                                                    tamberlin::AddressForms::Modern);
  if (outcome != expectedOutcome) std::abort();
  std::vector<std::string> taken = batch.take();
  Addresses found(taken.begin(), taken.end());
  if (found.size() != taken.size()) std::abort();  // the batch folds duplicates
  return found;
}

// A scan that fails after `failAt` bytes keeps only addresses of the bytes
// read, and every one whose run ended well before the failure (a start and a
// UTF-8 sequence are decided on a few bytes more).
bool keptRightAfterFailure(std::string_view bytes, std::size_t failAt, const Addresses& kept) {
  const std::string_view read = bytes.substr(0, failAt);
  const Addresses possible = tamberlin::testing::referenceModernScan(read);
  if (!std::includes(possible.begin(), possible.end(), kept.begin(), kept.end())) return false;
  for (const auto& address : tamberlin::testing::referenceModernAddresses(read)) {
    if (address.end + tamberlin::modern::kStartWindow <= failAt && !kept.count(address.text)) {
      return false;
    }
  }
  return true;
}

std::vector<std::string> inOrder(AddressBatch& batch) {
  std::vector<std::string> found;
  for (std::string_view address : batch.views()) found.emplace_back(address);
  return found;
}

std::vector<std::string> scanInOrder(std::string_view bytes, std::size_t failAt) {
  PatternSource source(bytes, {}, failAt);
  AddressBatch batch;
  tamberlin::scanSource(source, batch, nullptr, 4096, "fuzz", tamberlin::AddressForms::Modern);
  return inOrder(batch);
}

// Parts of the given lengths, taken in turn; the last reads to the end.
std::vector<std::string> scanInParts(std::string_view bytes,
                                     const std::vector<std::size_t>& lengths, std::size_t failAt) {
  // The bytes from `failAt` on cannot be read.
  tamberlin::testing::MemorySource source(std::string(bytes), failAt,
                                          tamberlin::testing::MemorySource::Access::Positional);
  AddressBatch batch;
  tamberlin::ModernCutter cutter;
  tamberlin::FoundAddresses found;
  tamberlin::PartScan scan;
  tamberlin::PartJoiner joiner(tamberlin::AddressForms::Modern);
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
  const Addresses expected = tamberlin::testing::referenceModernScan(bytes);
  const std::size_t never = SIZE_MAX;
  // The last size reads the whole input at once, as the program's large reads do.
  for (std::size_t readSize : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{7},
                               std::size_t{13}, std::size_t{64}, std::size_t{4096}, size + 1}) {
    if (scan(bytes, readSize, {}, never, ScanOutcome::Completed) != expected) std::abort();
  }
  // Short reads of changing length, as pipes and network files give them.
  const std::vector<std::size_t> irregular = {1, 5, 4096, 2, 300, 7, 6, 11, 12};
  if (scan(bytes, 4096, irregular, never, ScanOutcome::Completed) != expected) std::abort();
  // A medium that fails part-way: what was finished before stays.
  const std::size_t failAt = size == 0 ? 0 : data[0] * size / 256;
  const Addresses kept = scan(bytes, 3, irregular, failAt, ScanOutcome::AccessDenied);
  if (!keptRightAfterFailure(bytes, failAt, kept)) std::abort();
  // In parts side by side, whole and failing.
  std::vector<std::size_t> chosen;
  for (std::size_t i = 0; i < std::min<std::size_t>(size, 16); ++i)
    chosen.push_back(1 + data[i] % 64);
  if (chosen.empty()) chosen.push_back(1);
  for (std::size_t end : {never, failAt}) {
    const std::vector<std::string> inOrderFound = scanInOrder(bytes, end);
    for (const std::vector<std::size_t>& lengths :
         {std::vector<std::size_t>{1}, {2}, {3}, {7}, chosen}) {
      if (scanInParts(bytes, lengths, end) != inOrderFound) std::abort();
    }
  }
  return 0;
}
