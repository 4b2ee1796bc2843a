// The fast scanner under the modern rule against the plain byte-by-byte one,
// on arbitrary bytes, in every way of reading them that fuzz/scan_checks.h
// lists, with reads that end inside a 4,096-byte run too.
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/modern_cutter.h"
#include "core/modern_rule.h"
#include "fuzz/scan_checks.h"
#include "tests/core/modern_reference_scanner.h"

namespace {

using tamberlin::fuzzing::Addresses;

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tamberlin::fuzzing::checkScans<tamberlin::ModernCutter>(
      data, size,
      {tamberlin::AddressForms::Modern,
       {13},
       {11, 12},
       [](std::string_view bytes) { return tamberlin::testing::referenceModernScan(bytes); },
       keptRightAfterFailure});
  return 0;
}
