#pragma once
#include <random>
#include <string>
#include <vector>

namespace tamberlin::testing {

// Inputs built from pieces that make the rules meet: prefixes in both cases,
// look-back traps, every kind of separator, runs near the length limit.
inline std::string randomText(std::mt19937& random, std::size_t pieces) {
  static const std::vector<std::string> kPieces = {
      "http:",  "HTTP:", "Http:", "ftp:", "FTP:", "@http:", "@HTTP:",
      "https:", "@",     "//",    ".",    "...",  ":",      "a",
      "Z",      "x.y",   "/p",    " ",    "\n",   "\"",     "?",
      "=",      "<",     "'",     "(",    "\x80", "\xff",   std::string(1, '\0'),
      "htt",    "p:",    "ft",    "@h",   "ttp",  "-_~",
  };
  std::uniform_int_distribution<std::size_t> pick(0, kPieces.size() + 2);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::uniform_int_distribution<std::size_t> runLength(235, 262);
  std::string text;
  for (std::size_t i = 0; i < pieces; ++i) {
    const std::size_t choice = pick(random);
    if (choice < kPieces.size()) {
      text += kPieces[choice];
    } else if (choice == kPieces.size()) {
      text += static_cast<char>(anyByte(random));
    } else if (choice == kPieces.size() + 1) {
      text += std::string(runLength(random), 'q');
    } else {
      text += std::string(runLength(random) / 40, '.');
    }
  }
  return text;
}

}  // namespace tamberlin::testing
