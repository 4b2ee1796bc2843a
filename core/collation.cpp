#include "core/collation.h"

#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uchar.h>
#include <unicode/uset.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tamberlin {
namespace {

// A text as the UTF-16 ICU works on. ISO-8859-1 is the first 256 code points
// of Unicode, so each byte widens to one unit unchanged; UTF-8 is decoded, a
// byte outside a well-formed sequence becoming U+FFFD. Short texts (every
// address) stay on the stack.
class WideText {
 public:
  WideText(std::string_view text, AddressForms forms) {
    if (text.size() > static_cast<std::size_t>(INT32_MAX)) {
      throw std::length_error("text too long to collate");
    }
    // UTF-8 never takes more units than bytes.
    UChar* out = inline_.data();
    if (text.size() > inline_.size()) {
      heap_.resize(text.size());
      out = heap_.data();
    }
    if (forms == AddressForms::Classic) {
      for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<unsigned char>(text[i]);
      length_ = static_cast<int32_t>(text.size());
      return;
    }
    // Most of an address is ASCII, which widens unchanged; ICU decodes the
    // rest, from the first byte that is not.
    const std::size_t ascii = static_cast<std::size_t>(
        std::find_if(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) >= 0x80; }) -
        text.begin());
    std::copy(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(ascii), out);
    const auto rest = static_cast<int32_t>(text.size() - ascii);
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out + ascii, rest, &length_, text.data() + ascii, rest,
                         kReplacementCharacter, nullptr, &status);
    if (U_FAILURE(status)) throw std::runtime_error("Cannot read a text as UTF-8");
    length_ += static_cast<int32_t>(ascii);
  }

  const UChar* data() const { return heap_.empty() ? inline_.data() : heap_.data(); }
  int32_t length() const { return length_; }

 private:
  static constexpr UChar32 kReplacementCharacter = 0xFFFD;
  std::array<UChar, 512> inline_;
  std::vector<UChar> heap_;
  int32_t length_ = 0;
};

void setAttribute(UCollator* collator, UColAttribute attribute, UColAttributeValue value) {
  UErrorCode status = U_ZERO_ERROR;
  ucol_setAttribute(collator, attribute, value, &status);
  if (U_FAILURE(status)) {
    throw std::runtime_error(std::string("Cannot set up collation: ") + u_errorName(status));
  }
}

const char* firstSet(std::initializer_list<const char*> names) {
  for (const char* name : names) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "";
}

constexpr unsigned char kFirstPlain = 0x20;
constexpr unsigned char kLastPlain = 0x7e;

int sign(int value) { return (value > 0) - (value < 0); }

// Whether any of the eight bytes lies below kFirstPlain or above kLastPlain:
// a subtraction borrows into, or an addition carries into, the top bit of
// such a byte and of no other.
bool holdsNotPlain(std::uint64_t bytes) {
  constexpr std::uint64_t kOnes = ~std::uint64_t{0} / 0xff;
  constexpr std::uint64_t kTops = kOnes * 0x80;
  const std::uint64_t below = (bytes - kOnes * kFirstPlain) & ~bytes & kTops;
  const std::uint64_t above = ((bytes + kOnes * (0x7f - kLastPlain)) | bytes) & kTops;
  return (below | above) != 0;
}

// The small letter of each plain byte; 0 for the bytes a short key cannot hold.
constexpr Collation::ShortKeyRanks smallLetterRanks() {
  Collation::ShortKeyRanks ranks{};
  for (int c = kFirstPlain; c <= kLastPlain; ++c) {
    ranks[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return ranks;
}

// ICU's own level separator, below every weight byte of a sort key: keys that
// end together before it are then told apart by what follows.
constexpr char kTieKeySeparator = '\x01';

constexpr Collation::ShortKeyRanks kSmallLetterRanks = smallLetterRanks();

// Between the primary and the secondary weights of an accent key, below both.
constexpr unsigned char kLevelSeparator = 1;

// Each plain byte as itself; 0 for the bytes a short key cannot hold.
constexpr Collation::ShortKeyRanks plainByteRanks() {
  Collation::ShortKeyRanks ranks{};
  for (int c = kFirstPlain; c <= kLastPlain; ++c) ranks[c] = static_cast<unsigned char>(c);
  return ranks;
}
constexpr Collation::ShortKeyRanks kPlainByteRanks = plainByteRanks();

int byteOrder(std::string_view a, std::string_view b) { return sign(a.compare(b)); }

// The text's bytes, each as two bytes of 1 to 16 (its high and low half),
// after ICU's level separator: memcmp order is byte order, and no byte is zero.
void appendByteKey(std::string_view text, std::string& key) {
  key.push_back(kTieKeySeparator);
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    key.push_back(static_cast<char>(1 + (byte >> 4)));
    key.push_back(static_cast<char>(1 + (byte & 0x0f)));
  }
}

bool isAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Unicode's case folding of ASCII is its small letters.
int asciiCaseFoldOrder(std::string_view a, std::string_view b) {
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    const int foldedA = kSmallLetterRanks[static_cast<unsigned char>(a[i])];
    const int foldedB = kSmallLetterRanks[static_cast<unsigned char>(b[i])];
    if (foldedA != foldedB) return foldedA < foldedB ? -1 : 1;
  }
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The order of the texts' full case foldings, code unit by code unit.
int icuCaseFoldOrder(std::string_view a, std::string_view b) {
  const WideText wideA(a, AddressForms::Classic);
  const WideText wideB(b, AddressForms::Classic);
  UErrorCode status = U_ZERO_ERROR;
  const int32_t order = u_strCaseCompare(wideA.data(), wideA.length(), wideB.data(), wideB.length(),
                                         U_FOLD_CASE_DEFAULT, &status);
  if (U_FAILURE(status)) {
    throw std::runtime_error(std::string("Cannot compare without regard to case: ") +
                             u_errorName(status));
  }
  return sign(order);
}

int caseFoldOrder(std::string_view a, std::string_view b) {
  // Only a control byte or a byte above 0x7f can hold a character outside
  // ASCII; ASCII folds by itself.
  if (isAscii(a) && isAscii(b)) return asciiCaseFoldOrder(a, b);
  return icuCaseFoldOrder(a, b);
}

// No character folds to more than three code units.
constexpr std::size_t kMostFoldedUnits = 3;

// The text's full case folding, each UTF-16 code unit as three bytes of 1 to
// 64, most significant first: memcmp order is code unit order, and no byte is
// zero.
void appendCaseFoldKey(std::string_view text, std::string& key) {
  if (text.size() > static_cast<std::size_t>(INT32_MAX) / kMostFoldedUnits) {
    throw std::length_error("text too long to collate");
  }
  const WideText wide(text, AddressForms::Classic);
  std::vector<UChar> folded(kMostFoldedUnits * text.size() + 1);
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = u_strFoldCase(folded.data(), static_cast<int32_t>(folded.size()),
                                       wide.data(), wide.length(), U_FOLD_CASE_DEFAULT, &status);
  if (U_FAILURE(status)) throw std::runtime_error("Cannot compute a collation key");
  key.push_back(kTieKeySeparator);
  for (int32_t i = 0; i < length; ++i) {
    const unsigned unit = folded[static_cast<std::size_t>(i)];
    key.push_back(static_cast<char>(1 + (unit >> 12)));
    key.push_back(static_cast<char>(1 + ((unit >> 6) & 0x3f)));
    key.push_back(static_cast<char>(1 + (unit & 0x3f)));
  }
}

// The collation elements of one character, or none when ICU cannot say.
std::vector<int32_t> collationElements(const UCollator* collator, UChar c) {
  UErrorCode status = U_ZERO_ERROR;
  UCollationElements* elements = ucol_openElements(collator, &c, 1, &status);
  std::vector<int32_t> result;
  if (U_FAILURE(status)) return result;
  for (int32_t ce = ucol_next(elements, &status); U_SUCCESS(status) && ce != UCOL_NULLORDER;
       ce = ucol_next(elements, &status)) {
    result.push_back(ce);
  }
  ucol_closeElements(elements);
  if (U_FAILURE(status)) result.clear();
  return result;
}

// The letters looked at for accent keys: those of the Latin blocks, where
// the accented letters of European addresses lie.
constexpr std::array<std::pair<UChar, UChar>, 2> kAccentedRanges = {{
    {0x00c0, 0x0250},  // Latin-1 Supplement letters, Latin Extended-A and -B
    {0x1e00, 0x1f00},  // Latin Extended Additional
}};

// The place of c among the letters of kAccentedRanges, or -1.
int accentedPlace(UChar32 c) {
  int before = 0;
  for (const auto& [first, end] : kAccentedRanges) {
    if (c >= first && c < end) return before + (c - first);
    before += end - first;
  }
  return -1;
}

constexpr int accentedCount() {
  int count = 0;
  for (const auto& [first, end] : kAccentedRanges) count += end - first;
  return count;
}

// ICU's old-style elements mark the second half of a long weight so.
bool isContinuation(int32_t element) { return (element & 0xc0) == 0xc0; }

bool isPlain(UChar32 c) { return c >= kFirstPlain && c <= kLastPlain; }

// The characters of the collation's contractions and context rules.
struct ContractionCharacters {
  // Those of rules made of plain characters only ("ch" in Czech): their
  // weights depend on their neighbours even in a text of plain characters.
  // Rules that need some other character ("l" with a middle dot) never apply
  // to such a text.
  std::vector<UChar> plainOnly;
  // Those of every rule: in a text that holds other characters too, any of
  // these may have its weight changed.
  std::vector<UChar> any;
  // Which letters of kAccentedRanges some rule holds, by their place.
  std::vector<bool> accented = std::vector<bool>(accentedCount());
};

ContractionCharacters contractionCharacters(const UCollator* collator) {
  UErrorCode status = U_ZERO_ERROR;
  USet* contractions = uset_openEmpty();
  ucol_getContractionsAndExpansions(collator, contractions, nullptr, true, &status);
  ContractionCharacters result;
  std::array<UChar, 64> text{};
  const auto plain = [](UChar c) { return isPlain(c); };
  for (int32_t i = 0; U_SUCCESS(status) && i < uset_getItemCount(contractions); ++i) {
    UChar32 first = 0;
    UChar32 last = 0;
    const int32_t length =
        uset_getItem(contractions, i, &first, &last, text.data(), text.size(), &status);
    const auto end = text.begin() + std::clamp<int32_t>(length, 0, text.size());
    if (length > 0) {
      std::copy_if(text.begin(), end, std::back_inserter(result.any), plain);
      if (std::all_of(text.begin(), end, plain)) {
        result.plainOnly.insert(result.plainOnly.end(), text.begin(), end);
      }
      for (auto unit = text.begin(); unit != end; ++unit) {
        if (const int place = accentedPlace(*unit); place >= 0) result.accented[place] = true;
      }
    }
    for (UChar32 c = first; length == 0 && c <= last && c <= kLastPlain; ++c) {
      if (isPlain(c)) result.plainOnly.push_back(static_cast<UChar>(c));
    }
    for (UChar32 c = first; length == 0 && c <= last; ++c) {
      if (const int place = accentedPlace(c); place >= 0) result.accented[place] = true;
    }
  }
  uset_close(contractions);
  if (U_FAILURE(status)) {
    for (UChar c = kFirstPlain; c <= kLastPlain; ++c) result.plainOnly.push_back(c);
    result.accented.assign(result.accented.size(), true);
  }
  // Whatever involves a character among plain ones involves it anywhere.
  result.any.insert(result.any.end(), result.plainOnly.begin(), result.plainOnly.end());
  return result;
}

// One level's weights of a text's accent key, one at a time.
class AccentWeightCursor {
 public:
  AccentWeightCursor(std::string_view text, std::size_t level, std::size_t from)
      : text_(text), level_(level), at_(from) {}

  // The next weight, or 0 at the end.
  template <class At>
  unsigned char next(At characterAt) {
    while (weights_ == nullptr || taken_ == weights_->count) {
      if (at_ == text_.size()) return 0;
      weights_ = &characterAt(text_, at_)->levels[level_];
      taken_ = 0;
    }
    return weights_->values[taken_++];
  }

 private:
  std::string_view text_;
  std::size_t level_;
  std::size_t at_;
  const AccentKeyCharacter::Weights* weights_ = nullptr;
  std::size_t taken_ = 0;
};

}  // namespace

std::string Collation::icuLocaleId(std::string_view posixLocale) {
  // "en_US.UTF-8@euro": the code set and the modifier mean nothing to ICU.
  std::string_view language = posixLocale.substr(0, posixLocale.find_first_of(".@"));
  // ICU's own collation for C/POSIX orders by code point, which puts capitals and
  // small letters at different places and would let case variants in as
  // distinct entries; the root collation keeps case a tertiary difference.
  if (language == "C" || language == "POSIX") return "";
  return std::string(language);
}

Collation Collation::fromEnvironment(AddressForms forms) {
  return Collation(icuLocaleId(firstSet({"LC_ALL", "LC_COLLATE", "LANG"})), forms);
}

Collation::Collation(const std::string& locale, AddressForms forms) : forms_(forms) {
  const std::string id = icuLocaleId(locale);
  UErrorCode status = U_ZERO_ERROR;
  collator_ = ucol_open(id.c_str(), &status);
  if (U_FAILURE(status)) {
    throw std::runtime_error(std::string("Cannot open collation for locale '") + locale +
                             "': " + u_errorName(status));
  }
  try {
    // Case is the third level, so secondary strength compares without regard
    // to case but tells accents apart. Some locales switch on a case level or
    // shifted punctuation by default; both would change what counts as equal.
    setAttribute(collator_, UCOL_STRENGTH, UCOL_SECONDARY);
    setAttribute(collator_, UCOL_CASE_LEVEL, UCOL_OFF);
    setAttribute(collator_, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE);
  } catch (...) {
    ucol_close(collator_);
    throw;
  }
  rankShortCharacters();
}

// Addresses are plain ASCII, and asking ICU for each comparison or key is most
// of the cost of a merge. For the plain characters that carry exactly one
// collation element with a non-zero primary weight and the common secondary
// weight, and that no contraction involves, the collation of a text made only
// of them is the lexicographic order of their primary weights: so it is the
// order of their ranks among each other, which ICU itself tells us here.
void Collation::rankShortCharacters() {
  std::vector<UChar> simple;
  int32_t commonSecondary = -1;
  for (UChar c = kFirstPlain; c <= kLastPlain; ++c) {
    const std::vector<int32_t> elements = collationElements(collator_, c);
    if (elements.size() != 1 || ucol_primaryOrder(elements[0]) == 0) continue;
    const int32_t secondary = ucol_secondaryOrder(elements[0]);
    if (commonSecondary < 0 && c == 'a') commonSecondary = secondary;
    simple.push_back(c);
  }
  const ContractionCharacters contractions = contractionCharacters(collator_);
  const std::vector<UChar>& contracting = contractions.plainOnly;
  std::erase_if(simple, [&](UChar c) {
    const std::vector<int32_t> elements = collationElements(collator_, c);
    return ucol_secondaryOrder(elements[0]) != commonSecondary ||
           std::find(contracting.begin(), contracting.end(), c) != contracting.end();
  });
  const auto order = [&](UChar a, UChar b) { return ucol_strcoll(collator_, &a, 1, &b, 1); };
  std::stable_sort(simple.begin(), simple.end(),
                   [&](UChar a, UChar b) { return order(a, b) == UCOL_LESS; });
  unsigned char rank = 0;
  for (std::size_t i = 0; i < simple.size(); ++i) {
    if (i == 0 || order(simple[i - 1], simple[i]) != UCOL_EQUAL) ++rank;
    rank_[simple[i]] = rank;
  }
  const std::vector<UChar>& anyContracting = contractions.any;
  for (const UChar c : simple) {
    settles_[c] =
        std::find(anyContracting.begin(), anyContracting.end(), c) == anyContracting.end();
  }
  everyPlainRanked_ = std::all_of(rank_.begin() + kFirstPlain, rank_.begin() + kLastPlain + 1,
                                  [](unsigned char rank) { return rank != 0; });
  if (forms_ == AddressForms::Modern) weighAccentedLetters(contractions.accented);
}

// International addresses are plain ASCII but for a few accented letters,
// and ICU's keys for them cost many times what the plain texts' keys cost. A
// letter whose collation elements each carry a plain character's primary
// weight or none, and a secondary weight, that is no part of any contraction
// or context rule and that sorts no combining mark before itself, adds those
// weights to a text's and nothing else. Of the rules, only those made of
// ranked plain characters and such letters could apply to a text of them, and
// there are none: so a text of such letters and of ranked plain characters
// compares, at secondary strength, as the sequence of its primary weights, by
// their ranks, and then the sequence of its secondary weights.
void Collation::weighAccentedLetters(const std::vector<bool>& inRules) {
  // Compared from the end, as French does, secondary weights are no longer
  // in key order.
  UErrorCode status = U_ZERO_ERROR;
  if (ucol_getAttribute(collator_, UCOL_FRENCH_COLLATION, &status) != UCOL_OFF ||
      U_FAILURE(status)) {
    return;
  }
  std::array<unsigned char, 0x10000> primaryRanks{};
  int32_t commonSecondary = -1;
  for (UChar c = kFirstPlain; c <= kLastPlain; ++c) {
    if (rank_[c] == 0) continue;
    const int32_t element = collationElements(collator_, c).front();
    primaryRanks[static_cast<std::size_t>(ucol_primaryOrder(element))] = rank_[c];
    commonSecondary = ucol_secondaryOrder(element);
  }
  // Weights 0 and 1 are kept for the end of a key and its level separator.
  if (commonSecondary < 2) return;
  for (UChar c = kFirstPlain; c <= kLastPlain; ++c) {
    if (rank_[c] == 0) continue;
    AccentKeyCharacter& character = plainAccentKeys_[c];
    character.keyed = true;
    character.levels[0] = {1, {static_cast<unsigned char>(rank_[c] + 1)}};
    character.levels[1] = {1, {static_cast<unsigned char>(commonSecondary)}};
  }
  accentedLetters_.assign(accentedCount(), AccentKeyCharacter{});
  for (const auto& [first, end] : kAccentedRanges) {
    for (UChar c = first; c < end; ++c) {
      if (inRules[static_cast<std::size_t>(accentedPlace(c))] ||
          u_getIntPropertyValue(c, UCHAR_LEAD_CANONICAL_COMBINING_CLASS) != 0) {
        continue;
      }
      const std::vector<int32_t> elements = collationElements(collator_, c);
      if (elements.empty() || elements.size() > AccentKeyCharacter::kMostWeights) continue;
      AccentKeyCharacter letter;
      letter.keyed = true;
      for (const int32_t element : elements) {
        const auto primary = static_cast<std::size_t>(ucol_primaryOrder(element));
        const int32_t secondary = ucol_secondaryOrder(element);
        if (isContinuation(element) || (primary != 0 && primaryRanks[primary] == 0) ||
            secondary < 2) {
          letter.keyed = false;
          break;
        }
        AccentKeyCharacter::Weights& primaries = letter.levels[0];
        AccentKeyCharacter::Weights& secondaries = letter.levels[1];
        if (primary != 0) {
          primaries.values[primaries.count++] = static_cast<unsigned char>(primaryRanks[primary] + 1);
        }
        secondaries.values[secondaries.count++] = static_cast<unsigned char>(secondary);
      }
      if (letter.keyed) accentedLetters_[static_cast<std::size_t>(accentedPlace(c))] = letter;
    }
  }
}

const AccentKeyCharacter* Collation::accentKeyCharacterAt(std::string_view text,
                                                           std::size_t& i) const {
  const auto byte = static_cast<unsigned char>(text[i]);
  const AccentKeyCharacter* character = nullptr;
  if (byte < 0x80) [[likely]] {
    character = &plainAccentKeys_[byte];
    ++i;
  } else {
    UChar32 c = 0;
    U8_NEXT(text.data(), i, text.size(), c);
    const int place = accentedPlace(c);
    if (place < 0 || accentedLetters_.empty()) return nullptr;
    character = &accentedLetters_[static_cast<std::size_t>(place)];
  }
  return character->keyed ? character : nullptr;
}

bool Collation::hasAccentKey(std::string_view text) const {
  if (accentedLetters_.empty()) return false;
  for (std::size_t i = 0; i < text.size();) {
    // Where every plain byte has a rank, eight plain bytes at a time.
    if (std::uint64_t bytes = 0; everyPlainRanked_ && i + sizeof bytes <= text.size()) {
      std::memcpy(&bytes, text.data() + i, sizeof bytes);
      if (!holdsNotPlain(bytes)) {
        i += sizeof bytes;
        continue;
      }
    }
    if (accentKeyCharacterAt(text, i) == nullptr) return false;
  }
  return true;
}

std::size_t Collation::writeAccentKey(std::string_view text, unsigned char* out,
                                      std::size_t room) const {
  // Room for each character's most weights at both levels, written a whole
  // array at a time: one pass writes the primary weights from the start and
  // the secondary ones from the middle, which then move down behind the
  // separator.
  constexpr std::size_t kMost = AccentKeyCharacter::kMostWeights;
  const std::size_t most = 2 * kMost * text.size() + kMost + 1;
  if (most >= room) return most + 1;
  unsigned char* primary = out;
  unsigned char* const secondaries = out + kMost * text.size() + 1;
  unsigned char* secondary = secondaries;
  for (std::size_t i = 0; i < text.size();) {
    const AccentKeyCharacter& character = *accentKeyCharacterAt(text, i);
    std::memcpy(primary, character.levels[0].values.data(), kMost);
    primary += character.levels[0].count;
    std::memcpy(secondary, character.levels[1].values.data(), kMost);
    secondary += character.levels[1].count;
  }
  *primary++ = kLevelSeparator;
  const auto secondaryCount = static_cast<std::size_t>(secondary - secondaries);
  std::memmove(primary, secondaries, secondaryCount);
  primary[secondaryCount] = 0;
  return static_cast<std::size_t>(primary - out) + secondaryCount;
}

std::optional<int> Collation::accentOrder(std::string_view a, std::string_view b) const {
  if (!hasAccentKey(a) || !hasAccentKey(b)) return std::nullopt;
  const auto characterAt = [this](std::string_view text, std::size_t& i) {
    return accentKeyCharacterAt(text, i);
  };
  // The characters both texts begin with add the same weights to both at
  // either level: the weights are compared from the first that differs.
  std::size_t from = static_cast<std::size_t>(
      std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(std::min(a.size(), b.size())),
                    b.begin())
          .first -
      a.begin());
  const auto insideCharacter = [](std::string_view text, std::size_t at) {
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xc0) == 0x80;
  };
  while (from > 0 && (insideCharacter(a, from) || insideCharacter(b, from))) --from;
  // Level by level, as the keys compare: most texts differ in their primary
  // weights and need no more.
  for (std::size_t level = 0; level < 2; ++level) {
    AccentWeightCursor cursorA(a, level, from);
    AccentWeightCursor cursorB(b, level, from);
    while (true) {
      const unsigned char weightA = cursorA.next(characterAt);
      const unsigned char weightB = cursorB.next(characterAt);
      if (weightA != weightB) return weightA < weightB ? -1 : 1;
      if (weightA == 0) break;
    }
  }
  return 0;
}

const Collation::ShortKeyRanks& Collation::shortKeyTieRanks() const {
  return forms_ == AddressForms::Classic ? kSmallLetterRanks : kPlainByteRanks;
}

int Collation::tieOrder(std::string_view a, std::string_view b) const {
  return forms_ == AddressForms::Classic ? caseFoldOrder(a, b) : byteOrder(a, b);
}

void Collation::appendTieKey(std::string_view text, std::string& key) const {
  if (forms_ == AddressForms::Classic) {
    appendCaseFoldKey(text, key);
  } else {
    appendByteKey(text, key);
  }
}

bool Collation::settlesUpTo(std::string_view text, std::size_t last) const {
  return std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(last) + 1,
                     [&](char c) { return settles_[static_cast<unsigned char>(c)]; });
}

bool Collation::hasShortKey(std::string_view text) const {
  std::size_t checked = 0;
  if (everyPlainRanked_) {
    // Then a byte has a rank exactly when it is plain: eight are checked at
    // once.
    for (; checked + sizeof(std::uint64_t) <= text.size(); checked += sizeof(std::uint64_t)) {
      std::uint64_t bytes = 0;
      std::memcpy(&bytes, text.data() + checked, sizeof bytes);
      if (holdsNotPlain(bytes)) return false;
    }
  }
  return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(checked), text.end(),
                     [&](char c) { return rank_[static_cast<unsigned char>(c)] != 0; });
}

Collation::~Collation() {
  if (collator_ != nullptr) ucol_close(collator_);
}

Collation::Collation(Collation&& other) noexcept
    : forms_(other.forms_),
      collator_(std::exchange(other.collator_, nullptr)),
      rank_(other.rank_),
      settles_(other.settles_),
      everyPlainRanked_(other.everyPlainRanked_),
      plainAccentKeys_(other.plainAccentKeys_),
      accentedLetters_(std::move(other.accentedLetters_)) {}

Collation& Collation::operator=(Collation&& other) noexcept {
  if (this != &other) {
    if (collator_ != nullptr) ucol_close(collator_);
    forms_ = other.forms_;
    collator_ = std::exchange(other.collator_, nullptr);
    rank_ = other.rank_;
    settles_ = other.settles_;
    everyPlainRanked_ = other.everyPlainRanked_;
    plainAccentKeys_ = other.plainAccentKeys_;
    accentedLetters_ = std::move(other.accentedLetters_);
  }
  return *this;
}

int Collation::compare(std::string_view a, std::string_view b) const {
  const int order = collationOrder(a, b);
  return order != 0 ? order : tieOrder(a, b);
}

int Collation::collatorCompare(std::string_view a, std::string_view b) const {
  const int order = icuCollationOrder(a, b);
  if (order != 0) return order;
  return forms_ == AddressForms::Classic ? icuCaseFoldOrder(a, b) : byteOrder(a, b);
}

int Collation::collationOrder(std::string_view a, std::string_view b) const {
  // One walk over the common beginning both compares and checks it; only the
  // rest of the texts is checked on its own.
  const std::size_t common = std::min(a.size(), b.size());
  std::size_t i = 0;
  int order = 0;
  for (; i < common; ++i) {
    const int rankA = rank_[static_cast<unsigned char>(a[i])];
    const int rankB = rank_[static_cast<unsigned char>(b[i])];
    if (rankA == 0 || rankB == 0) return unrankedOrder(a, b);
    if (rankA != rankB) {
      order = rankA < rankB ? -1 : 1;
      break;
    }
  }
  // Up to the first different rank, each character of a text in which none
  // so far takes part in a contraction or a context rule has the one weight
  // its rank stands for, whatever follows: the rest of a long address, other
  // characters and all, need not be looked at.
  if (order != 0 && settlesUpTo(a, i) && settlesUpTo(b, i)) return order;
  if (!hasShortKey(a.substr(i)) || !hasShortKey(b.substr(i))) return unrankedOrder(a, b);
  if (order != 0) return order;
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int Collation::unrankedOrder(std::string_view a, std::string_view b) const {
  if (const std::optional<int> order = accentOrder(a, b)) return *order;
  return icuCollationOrder(a, b);
}

int Collation::icuCollationOrder(std::string_view a, std::string_view b) const {
  const WideText wideA(a, forms_);
  const WideText wideB(b, forms_);
  switch (ucol_strcoll(collator_, wideA.data(), wideA.length(), wideB.data(), wideB.length())) {
    case UCOL_LESS:
      return -1;
    case UCOL_GREATER:
      return 1;
    default:
      return 0;
  }
}

std::size_t Collation::writeLocaleKey(std::string_view text, unsigned char* out,
                                      std::size_t room) const {
  const WideText wide(text, forms_);
  const int32_t needed =
      ucol_getSortKey(collator_, wide.data(), wide.length(), out,
                      static_cast<int32_t>(std::min<std::size_t>(room, INT32_MAX)));
  if (needed <= 0) throw std::runtime_error("Cannot compute a collation key");
  // ICU counts, and writes, a terminating zero.
  const auto length = static_cast<std::size_t>(needed) - 1;
  return length < room ? length : length + 1;
}

std::string Collation::sortKey(std::string_view text) const {
  // A guess that fits every ordinary address in one call.
  std::string key(2 * text.size() + 16, '\0');
  std::size_t length =
      writeLocaleKey(text, reinterpret_cast<unsigned char*>(key.data()), key.size());
  if (length >= key.size()) {
    key.resize(length);
    length = writeLocaleKey(text, reinterpret_cast<unsigned char*>(key.data()), key.size());
  }
  key.resize(length);
  // The tie key tells apart the texts the collation alone ranks equal.
  appendTieKey(text, key);
  return key;
}

}  // namespace tamberlin
