#pragma once
// Cuts bytes into tokens of the address character set, lower-cases A to Z,
// strips trailing dots and keeps the tokens of 8 to 254 characters that begin
// with "http:", "ftp:" or "@http:". The token still running at the end of one
// feed carries over to the next.
#include <array>
#include <cstddef>
#include <string_view>

#include "core/found_addresses.h"
#include "core/scanner.h"

namespace tamberlin {

// Lower-cases a whole token, strips its trailing dots and appends it to
// `found` when it is an address (8 to 254 characters before the dots go, and
// one of the prefixes).
void acceptToken(const char* token, std::size_t length, FoundAddresses& found);

class TokenCutter {
 public:
  TokenCutter();

  // `data` goes on from the last feed (or starts a file, or follows a
  // separator, after reset()).
  void feed(const char* data, std::size_t length, FoundAddresses& found);
  // The end of the file finishes the running token as a separator would.
  void finish(FoundAddresses& found);
  // Forgets the running token, as after a separator.
  void reset();
  // A token is running that may still be accepted.
  bool holdsCandidate() const { return !pendingLost_ && pendingLength_ > 0; }
  // Its bytes so far, when holdsCandidate().
  std::string_view candidate() const { return {pending_.data(), pendingLength_}; }

 private:
  bool isAddress(char byte) const { return address_[static_cast<unsigned char>(byte)]; }
  bool hasPending() const { return pendingLost_ || pendingLength_ > 0; }
  void finishPending(FoundAddresses& found);
  std::size_t continuePending(const char* data, std::size_t length, FoundAddresses& found);
  void holdPending(const char* data, std::size_t length);
  void scanFresh(const char* data, std::size_t length, std::size_t regionStart,
                 FoundAddresses& found);
  bool prefixEndsAt(const char* data, std::size_t regionStart, std::size_t colon,
                    std::size_t& start) const;
  void keepTail(const char* data, std::size_t length, std::size_t regionStart);

  std::array<bool, 256> address_{};
  std::array<char, 256> lower_{};
  std::array<char, kLongestAcceptedToken + 1> pending_{};
  std::size_t pendingLength_ = 0;
  bool pendingLost_ = false;  // it can no longer be accepted, however it ends
};

}  // namespace tamberlin
