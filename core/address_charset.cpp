/*
 * Builds a table with one bit for each byte value an address may contain, and holds the tests on a
 * finished token: cutting its trailing dots and comparing its beginning with the accepted
 * prefixes. That comparison is exact, so "HTTP:" does not match.
 */
#include <algorithm>

#include "core/scanner.h"

namespace tamberlin {
namespace {

// Longer tokens are replaced by this text, which no prefix matches.
constexpr std::string_view kOverlongToken = "aaaaaaaaaaaaaaaaaaaaaa";
constexpr std::string_view kPrefixes[] = {"http:", "ftp:", "@http:"};

constexpr AddressCharSet buildAddressCharSet() {
  struct Range {
    int first;
    int last;
  };
  constexpr Range kRanges[] = {{33, 33}, {35, 59}, {64, 90}, {92, 92}, {94, 122}, {126, 126}};
  AddressCharSet set{};
  for (const Range& range : kRanges) {
    for (int value = range.first; value <= range.last; ++value) {
      // ':' is 58, so it sets bit 2 of set[7], the same bit that isAddressChar shifts down and
      // tests.
      set[value / 8] |= static_cast<std::uint8_t>(1u << (value % 8));
    }
  }
  return set;
}

constexpr AddressCharSet kAddressCharSet = buildAddressCharSet();

}  // namespace

const AddressCharSet& addressCharSet() { return kAddressCharSet; }

bool isAddressChar(const AddressCharSet& set, unsigned char byte) {
  return (set[byte / 8] >> (byte % 8)) & 1u;
}

std::string_view stripTrailingDots(std::string_view token) {
  if (token.size() > kLongestAcceptedToken) return kOverlongToken;
  // "http:a.." keeps up to index 5 and becomes "http:a"; a token of dots alone becomes empty.
  const std::size_t kept = token.find_last_not_of('.');
  return token.substr(0, kept == std::string_view::npos ? 0 : kept + 1);
}

bool hasAddressPrefix(std::string_view token) {
  return std::any_of(std::begin(kPrefixes), std::end(kPrefixes),
                     [token](std::string_view prefix) { return token.starts_with(prefix); });
}

}  // namespace tamberlin
