#pragma once
// What both scanner fuzz targets do with an input under their rule: read it in
// several block sizes down to 1 byte and all at once, in irregular short reads,
// with a read that fails part-way, and in parts side by side (of 1, 2, 3 and 7
// bytes and of lengths taken from the input), whole and failing, against one
// read in order. Each target brings its rule's reference and what a failed
// read may keep.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/failure.h"
#include "core/part_scan.h"
#include "core/scanner.h"
#include "fuzz/checked_progress.h"
#include "tests/core/memory_source.h"

namespace tamberlin::fuzzing {

using Addresses = std::set<std::string>;

// Hands out the bytes in reads of the next length of `pattern` (capped by the
// caller's capacity), and fails once `failAt` bytes have gone out.
class PatternSource : public ByteSource {
 public:
  PatternSource(std::string_view bytes, std::vector<std::size_t> pattern, std::size_t failAt)
      : bytes_(bytes), pattern_(std::move(pattern)), failAt_(failAt) {}

  std::uint64_t size() override { return bytes_.size(); }

  std::size_t read(char* buffer, std::size_t capacity) override {
    const std::size_t end = std::min(failAt_, bytes_.size());
    if (position_ == end && failAt_ <= bytes_.size()) throw Failure("read failed");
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

inline constexpr std::size_t kNever = SIZE_MAX;

inline Addresses scanWhole(std::string_view bytes, AddressForms forms, std::size_t readSize,
                           std::vector<std::size_t> pattern, std::size_t failAt,
                           ScanOutcome expectedOutcome) {
  PatternSource source(bytes, std::move(pattern), failAt);
  AddressBatch batch;
  CheckedProgress progress;
  const ScanOutcome outcome = scanSource(source, batch, &progress, readSize, "fuzz", forms);
  if (outcome != expectedOutcome) std::abort();
  if (outcome == ScanOutcome::Completed && progress.done() != bytes.size()) std::abort();
  std::vector<std::string> taken = batch.take();
  Addresses found(taken.begin(), taken.end());
  if (found.size() != taken.size()) std::abort();  // the batch folds duplicates
  return found;
}

inline std::vector<std::string> inOrder(AddressBatch& batch) {
  std::vector<std::string> found;
  for (std::string_view address : batch.views()) found.emplace_back(address);
  return found;
}

inline std::vector<std::string> scanInOrder(std::string_view bytes, AddressForms forms,
                                            std::size_t failAt) {
  PatternSource source(bytes, {}, failAt);
  AddressBatch batch;
  scanSource(source, batch, nullptr, 4096, "fuzz", forms);
  return inOrder(batch);
}

// Parts of the given lengths, taken in turn; the last reads to the end.
template <typename Cutter>
std::vector<std::string> scanInParts(std::string_view bytes, AddressForms forms,
                                     const std::vector<std::size_t>& lengths, std::size_t failAt) {
  // The bytes from `failAt` on cannot be read.
  testing::MemorySource source(std::string(bytes), failAt,
                               testing::MemorySource::Access::Positional);
  AddressBatch batch;
  Cutter cutter;
  FoundAddresses found;
  PartScan scan;
  PartJoiner joiner(forms);
  std::vector<char> buffer(64 + 1);
  std::uint64_t begin = 0;
  for (std::size_t i = 0;; ++i) {
    const std::size_t length = lengths[i % lengths.size()];
    const bool last = begin + length >= bytes.size();
    found.clear();
    scanPart(source, {begin, begin + length, last}, buffer, cutter, found, scan);
    joiner.add(scan, found, batch);
    if (last || scan.failed) return inOrder(batch);
    begin += length;
  }
}

struct RuleChecks {
  AddressForms forms;
  // Read sizes besides 1, 2, 3, 7, 64, 4096 and all at once, and short reads
  // besides the ones every rule gets.
  std::vector<std::size_t> moreReadSizes;
  std::vector<std::size_t> moreShortReads;
  std::function<Addresses(std::string_view)> reference;
  // Whether `kept` is what a scan may keep when its read fails after `failAt` bytes.
  std::function<bool(std::string_view bytes, std::size_t failAt, const Addresses& kept)>
      keptOnFailure;
};

template <typename Cutter>
void checkScans(const std::uint8_t* data, std::size_t size, const RuleChecks& rule) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const Addresses expected = rule.reference(bytes);
  // The last size reads the whole input at once, as the program's large reads do.
  std::vector<std::size_t> readSizes{1, 2, 3, 7, 64, 4096, size + 1};
  readSizes.insert(readSizes.end(), rule.moreReadSizes.begin(), rule.moreReadSizes.end());
  for (std::size_t readSize : readSizes) {
    if (scanWhole(bytes, rule.forms, readSize, {}, kNever, ScanOutcome::Completed) != expected) {
      std::abort();
    }
  }
  // Short reads of changing length, as pipes and network files give them.
  std::vector<std::size_t> irregular{1, 5, 4096, 2, 300, 7, 6};
  irregular.insert(irregular.end(), rule.moreShortReads.begin(), rule.moreShortReads.end());
  if (scanWhole(bytes, rule.forms, 4096, irregular, kNever, ScanOutcome::Completed) != expected) {
    std::abort();
  }
  // A medium that fails part-way: what was finished before stays.
  const std::size_t failAt = size == 0 ? 0 : data[0] * size / 256;
  const Addresses kept =
      scanWhole(bytes, rule.forms, 3, irregular, failAt, ScanOutcome::AccessDenied);
  if (!rule.keptOnFailure(bytes, failAt, kept)) std::abort();
  // In parts side by side, whole and failing.
  std::vector<std::size_t> chosen;
  for (std::size_t i = 0; i < std::min<std::size_t>(size, 16); ++i) {
    chosen.push_back(1 + data[i] % 64);
  }
  if (chosen.empty()) chosen.push_back(1);
  for (std::size_t end : {kNever, failAt}) {
    const std::vector<std::string> inOrderFound = scanInOrder(bytes, rule.forms, end);
    for (const std::vector<std::size_t>& lengths :
         {std::vector<std::size_t>{1}, {2}, {3}, {7}, chosen}) {
      if (scanInParts<Cutter>(bytes, rule.forms, lengths, end) != inOrderFound) std::abort();
    }
  }
}

}  // namespace tamberlin::fuzzing
