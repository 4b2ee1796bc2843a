#pragma once
// The order of the address list: case-insensitive and locale-aware, by ICU.
// Texts are bytes in the program's 8-bit code page, ISO-8859-1 (the code page the
// web page export declares), so every byte maps to the code point of its value.
#include <array>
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
  // The ICU id for a POSIX locale name: "en_US.UTF-8@euro" gives "en_US";
  // "C", "POSIX", "C.UTF-8" and "" give "", the root.
  static std::string icuLocaleId(std::string_view posixLocale);
  ~Collation();
  Collation(Collation&&) noexcept;
  Collation& operator=(Collation&&) noexcept;

  // <0, 0, >0. Equal means "the same entry" for the duplicate rule.
  int compare(std::string_view a, std::string_view b) const;
  // Bytes whose memcmp order is compare()'s order; appended to `key`.
  void appendSortKey(std::string_view text, std::string& key) const;
  std::string sortKey(std::string_view text) const;
  // A short key orders the texts made only of the plain ASCII characters whose
  // order this collation settles one character at a time (no contractions, one
  // weight each, the same accent weight): each byte's rank, byte for byte.
  // Short keys order such texts exactly like compare(), but they compare only
  // with each other, never with appendSortKey()'s keys. The rank is 0 for
  // every byte a short key cannot hold.
  using ShortKeyRanks = std::array<unsigned char, 256>;
  const ShortKeyRanks& shortKeyRanks() const { return rank_; }
  bool hasShortKey(std::string_view text) const;
  // compare() without the ASCII shortcut: what the tests hold the shortcut to.
  int collatorCompare(std::string_view a, std::string_view b) const;

 private:
  void rankShortCharacters();

  UCollator* collator_ = nullptr;
  // The rank of each byte in the order of the collation, equal for bytes the
  // collation does not tell apart; 0 for bytes that need the full collator.
  ShortKeyRanks rank_{};
};

}  // namespace tamberlin
