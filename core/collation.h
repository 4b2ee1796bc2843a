#pragma once
// The order of the address list: case-insensitive and locale-aware, by ICU.
//
// Under the classic address forms texts are bytes in the program's 8-bit code
// page, ISO-8859-1 (the code page the web page export declares), so every byte
// maps to the code point of its value. Two texts are the same entry only when
// they are equal without regard to case: equal in the collation and equal after
// Unicode case folding. The collation alone ranks more texts equal (an
// ignorable soft hyphen, "a" beside a feminine ordinal, Hungarian "ccs" beside
// "cscs"); those stay apart, ordered by their case-folded code units, so the
// order is total and the same on every run.
//
// Under the modern forms texts are UTF-8 (a byte that is not part of a
// well-formed sequence collates as U+FFFD), and two texts are the same entry
// only when byte-equal: texts the collation ranks equal, case variants among
// them, are ordered by their bytes.
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/address_forms.h"

struct UCollator;

namespace tamberlin {

// A character of an accent key: its weights at the primary and at the
// secondary level, in order. A primary weight is a short key's rank plus one,
// so that it stays above the key's level separator.
struct AccentKeyCharacter {
  static constexpr std::size_t kMostWeights = 4;
  struct Weights {
    unsigned char count = 0;
    std::array<unsigned char, kMostWeights> values{};
  };
  bool keyed = false;  // false: the character has no accent key
  std::array<Weights, 2> levels;
};

class Collation {
 public:
  // The locale named by LC_ALL, else LC_COLLATE, else LANG; the root collation
  // for C, POSIX or nothing set. Strength secondary (case ignored, accents not),
  // punctuation not ignorable.
  static Collation fromEnvironment(AddressForms forms = AddressForms::Classic);
  // An ICU locale id such as "en_US" or "de"; "" or "C" or "POSIX" is the root.
  explicit Collation(const std::string& locale, AddressForms forms = AddressForms::Classic);
  // The ICU id for a POSIX locale name: "en_US.UTF-8@euro" gives "en_US";
  // "C", "POSIX", "C.UTF-8" and "" give "", the root.
  static std::string icuLocaleId(std::string_view posixLocale);
  ~Collation();
  Collation(Collation&&) noexcept;
  Collation& operator=(Collation&&) noexcept;

  // <0, 0, >0. Equal means "the same entry" for the duplicate rule.
  int compare(std::string_view a, std::string_view b) const;
  // Bytes whose memcmp order is compare()'s order, equal exactly when compare()
  // says equal. No key holds a zero byte.
  std::string sortKey(std::string_view text) const;
  // The locale's part of sortKey() alone, written to [out, out + room): its
  // memcmp order is compare()'s order, but texts with equal locale keys may
  // still differ (compare() tells them apart). No key holds a zero byte, and
  // writing one takes a byte more than its length. Answers the key's length
  // when it fits, else a room that is enough, which is more than `room`.
  std::size_t writeLocaleKey(std::string_view text, unsigned char* out, std::size_t room) const;
  // A short key orders the texts made only of the plain ASCII characters whose
  // order this collation settles one character at a time (no contractions, one
  // weight each, the same accent weight): each byte's rank, byte for byte.
  // Short keys compare only with each other, never with sortKey()'s or
  // writeLocaleKey()'s keys. The rank is 0 for every byte a short key cannot hold.
  using ShortKeyRanks = std::array<unsigned char, 256>;
  const ShortKeyRanks& shortKeyRanks() const { return rank_; }
  bool hasShortKey(std::string_view text) const;
  // An accent key orders the modern texts made of plain characters with a
  // rank and of letters that ICU weighs as such characters and accents
  // ("\xc3\xbc" as "u" and a diaeresis, "\xc3\x9f" as "ss"): every
  // character's primary weights, then all their secondary weights. Accent keys
  // compare only with each other; their memcmp order is the locale's, and
  // texts with equal keys may still differ (compare() tells them apart). No
  // key holds a zero byte, and writing one takes a byte more than its length.
  // Answers the key's length when it fits in `room`, else a room that is
  // enough, which is more than `room`.
  bool hasAccentKey(std::string_view text) const;
  std::size_t writeAccentKey(std::string_view text, unsigned char* out, std::size_t room) const;
  // Texts with equal short keys are ordered, and told apart, by these ranks of
  // their bytes (classic: the small letter of each plain byte; modern: the
  // byte itself): compare() orders such texts by the short key first and by
  // this tie key second.
  const ShortKeyRanks& shortKeyTieRanks() const;
  AddressForms forms() const { return forms_; }
  // compare() without the ASCII shortcuts: what the tests hold them to.
  int collatorCompare(std::string_view a, std::string_view b) const;

 private:
  void rankShortCharacters();
  // inRules[place] tells whether a contraction or context rule holds the
  // accented letter at that place.
  void weighAccentedLetters(const std::vector<bool>& inRules);
  // The accent key's order of two texts, when both have one.
  std::optional<int> accentOrder(std::string_view a, std::string_view b) const;
  // The locale's order where a text holds a byte without a rank.
  int unrankedOrder(std::string_view a, std::string_view b) const;
  // The locale's order alone, in which texts that differ more than in case
  // may still be equal.
  int collationOrder(std::string_view a, std::string_view b) const;
  int icuCollationOrder(std::string_view a, std::string_view b) const;
  // True when text[0] to text[last] all settle (see settles_).
  bool settlesUpTo(std::string_view text, std::size_t last) const;
  // How texts the collation ranks equal are told apart.
  int tieOrder(std::string_view a, std::string_view b) const;
  void appendTieKey(std::string_view text, std::string& key) const;

  AddressForms forms_;
  UCollator* collator_ = nullptr;
  // The rank of each byte in the order of the collation, equal for bytes the
  // collation does not tell apart; 0 for bytes that need the full collator.
  ShortKeyRanks rank_{};
  // The ranked bytes that no contraction or context rule involves, even with
  // characters that are not plain: their weight is their rank's wherever they
  // stand.
  std::array<bool, 256> settles_{};
  // Whether every plain byte has a rank, as in most locales.
  bool everyPlainRanked_ = false;
  // The characters an accent key can hold: the plain ones by their byte,
  // the others by their place in the ranges of letters looked at.
  std::array<AccentKeyCharacter, 128> plainAccentKeys_{};
  std::vector<AccentKeyCharacter> accentedLetters_;
  // The character at text[i], or none when it has no accent key; moves i on.
  const AccentKeyCharacter* accentKeyCharacterAt(std::string_view text, std::size_t& i) const;
};

}  // namespace tamberlin
