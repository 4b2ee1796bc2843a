#pragma once
// A deliberately plain scanner written straight from the token rules: one byte
// at a time, no look-back, no skipping. The fast scanner must agree with it on
// any input.
#include <set>
#include <string>
#include <string_view>

namespace tamberlin::testing {

inline bool referenceIsAddressChar(unsigned char byte) {
  return byte == 33 || (byte >= 35 && byte <= 59) || (byte >= 64 && byte <= 90) || byte == 92 ||
         (byte >= 94 && byte <= 122) || byte == 126;
}

inline void referenceFinishToken(std::string& token, std::set<std::string>& accepted) {
  for (char& c : token) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  if (token.size() <= 254) {
    while (!token.empty() && token.back() == '.') token.pop_back();
    const bool prefixed = token.rfind("http:", 0) == 0 || token.rfind("ftp:", 0) == 0 ||
                          token.rfind("@http:", 0) == 0;
    if (token.size() > 7 && prefixed) accepted.insert(token);
  }
  token.clear();
}

// The distinct addresses a whole file of `bytes` yields.
inline std::set<std::string> referenceScan(std::string_view bytes) {
  std::set<std::string> accepted;
  std::string token;
  for (char byte : bytes) {
    if (referenceIsAddressChar(static_cast<unsigned char>(byte))) {
      token += byte;
    } else {
      referenceFinishToken(token, accepted);
    }
  }
  referenceFinishToken(token, accepted);
  return accepted;
}

}  // namespace tamberlin::testing
