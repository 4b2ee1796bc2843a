// The fast scanner against the plain byte-by-byte one, on arbitrary bytes, in
// every way of reading them that fuzz/scan_checks.h lists.
#include <cstdint>
#include <string_view>

#include "fuzz/scan_checks.h"
#include "tests/core/reference_scanner.h"

namespace {

using tamberlin::fuzzing::Addresses;

// What a scan that fails after `failAt` bytes keeps: the tokens that a separator
// within those bytes finished; the token still running is dropped.
bool keptTheFinishedTokens(std::string_view bytes, std::size_t failAt, const Addresses& kept) {
  std::string_view read = bytes.substr(0, failAt);
  std::size_t finished = 0;
  for (std::size_t i = read.size(); i > 0; --i) {
    if (!tamberlin::testing::referenceIsAddressChar(static_cast<unsigned char>(read[i - 1]))) {
      finished = i;
      break;
    }
  }
  return kept == tamberlin::testing::referenceScan(read.substr(0, finished));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tamberlin::fuzzing::checkScans<tamberlin::TokenCutter>(
      data, size,
      {tamberlin::AddressForms::Classic,
       {},
       {},
       [](std::string_view bytes) { return tamberlin::testing::referenceScan(bytes); },
       keptTheFinishedTokens});
  return 0;
}
