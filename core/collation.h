#pragma once
// The order of the address list: case-insensitive and locale-aware, by ICU.
// Texts are bytes in the program's 8-bit code page, ISO-8859-1 (the code page the
// web page export declares), so every byte maps to the code point of its value.
#include <memory>
#include <string>
#include <string_view>

struct UCollator;

namespace tamberlin {

class Collation {
 public:
  // The locale named by LC_ALL, else LC_COLLATE, else LANG; the root collation
  // for C, POSIX or nothing set. Strength secondary (case ignored, accents not),
  // punctuation not ignorable.
  static Collation fromEnvironment();
  // An ICU locale id such as "en_US" or "de"; "" or "C" or "POSIX" is the root.
  explicit Collation(const std::string& locale);
  ~Collation();
  Collation(Collation&&) noexcept;
  Collation& operator=(Collation&&) noexcept;

  // <0, 0, >0. Equal means "the same entry" for the duplicate rule.
  int compare(std::string_view a, std::string_view b) const;
  // Bytes whose memcmp order is compare()'s order; appended to `key`.
  void appendSortKey(std::string_view text, std::string& key) const;
  std::string sortKey(std::string_view text) const;

 private:
  UCollator* collator_ = nullptr;
};

}  // namespace tamberlin
