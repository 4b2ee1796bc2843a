#pragma once
// Random inputs for the modern rule, built from pieces that make its clauses
// meet.
#include <random>
#include <string>
#include <vector>

namespace tamberlin::testing {

// Inputs built from pieces that make the rules meet: schemes in every case and
// cut short, the bytes before a start, brackets, UTF-8 well and badly formed,
// spaces and quotation marks, trailing punctuation, runs near the limit.
inline std::string randomModernText(std::mt19937& random, std::size_t pieces) {
  static const std::vector<std::string> kPieces = {
      "http://",
      "HTTPS://",
      "https://",
      "ftp://",
      "Ftps://",
      "mailto:",
      "MAILTO:",
      "http:/",
      "htt",
      "p://",
      "mail",
      "to:",
      "s://",
      "a",
      "Z",
      "0",
      "@",
      "x.y",
      "/p",
      "?q=1",
      "#f",
      "&amp;",
      "&",
      "(",
      ")",
      "[",
      "]",
      ".",
      ",",
      ";",
      ":",
      "!",
      "'",
      "\"",
      "*",
      "+",
      "-",
      " ",
      "\n",
      "<",
      ">",
      "=",
      "%20",
      "\xC3\xA9",
      "\xC3\x89",
      "\xE4\xBE\x8B",
      "\xF0\x9F\x98\x80",
      "\xC2\xA0",      // no-break space
      "\xE2\x80\x83",  // em space
      "\xE2\x80\x9C",  // left double quotation mark
      "\xC2\xAB",
      "\xC3",
      "\xE4\xBE",
      "\x80",
      "\xFF",
      "\xED\xA0\x80",
      "\xC0\xAF",
      std::string(1, '\0'),
      "\xC4\xB0",
  };
  std::uniform_int_distribution<std::size_t> pick(0, kPieces.size() + 1);
  std::uniform_int_distribution<int> anyByte(0, 255);
  std::uniform_int_distribution<std::size_t> runLength(4070, 4110);
  std::string text;
  for (std::size_t i = 0; i < pieces; ++i) {
    const std::size_t choice = pick(random);
    if (choice < kPieces.size()) {
      text += kPieces[choice];
    } else if (choice == kPieces.size()) {
      text += static_cast<char>(anyByte(random));
    } else if (random() % 8 == 0) {
      text += std::string(runLength(random), 'q');
    }
  }
  return text;
}

}  // namespace tamberlin::testing
