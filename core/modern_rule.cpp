#include "core/modern_rule.h"

#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace tamberlin::modern {
namespace {

struct Scheme {
  std::string_view text;  // in small letters
  bool mailbox;           // mailto: a mailbox follows, not a host
};
constexpr std::array<Scheme, 5> kSchemes = {{
    {"http://", false},
    {"https://", false},
    {"ftp://", false},
    {"ftps://", false},
    {"mailto:", true},
}};

constexpr std::string_view kAmpersandReference = "&amp;";

// The spaces (category Zs, U+2028, U+2029) and quotation marks that end an
// address although UTF-8 writes them well.
constexpr std::array<char32_t, 28> kEndingCharacters = {
    0x00A0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007,
    0x2008, 0x2009, 0x200A, 0x202F, 0x205F, 0x3000, 0x2028, 0x2029,  // spaces
    0x201C, 0x201D, 0x201E, 0x2018, 0x2019, 0x201A, 0x00AB, 0x00BB, 0x2039, 0x203A,
};

bool endsAddress(char32_t c) {
  return std::find(kEndingCharacters.begin(), kEndingCharacters.end(), c) !=
         kEndingCharacters.end();
}

bool isAsciiLetterOrDigit(unsigned char byte) {
  return ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z') || (byte >= '0' && byte <= '9');
}

// A host begins with a letter, a digit, an unreserved mark, a percent escape,
// an IP literal's bracket, or an international character.
bool beginsHost(unsigned char byte) {
  return byte >= 0x80 || isAsciiLetterOrDigit(byte) ||
         std::string_view("-._~%[").find(static_cast<char>(byte)) != std::string_view::npos;
}

// The characters of a mail domain and of a host with its port.
bool isDomainByte(unsigned char byte) { return beginsHost(byte) || byte == ']' || byte == ':'; }

bool beginsMailbox(unsigned char byte) {
  return byte >= 0x80 || isAsciiLetterOrDigit(byte) ||
         std::string_view(".!#$%&'*+-/=?_~").find(static_cast<char>(byte)) !=
             std::string_view::npos;
}

constexpr unsigned char lowerAscii(unsigned char byte) {
  return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte + ('a' - 'A')) : byte;
}

bool matchesScheme(const unsigned char* text, std::size_t available, std::string_view scheme) {
  if (available < scheme.size()) return false;
  for (std::size_t i = 0; i < scheme.size(); ++i) {
    if (lowerAscii(text[i]) != static_cast<unsigned char>(scheme[i])) return false;
  }
  return true;
}

const Scheme* schemeOf(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (const Scheme& scheme : kSchemes) {
    if (matchesScheme(bytes, text.size(), scheme.text)) return &scheme;
  }
  return nullptr;
}

// The first character after the scheme, which must be one an address holds.
bool beginsAfterScheme(const Scheme& scheme, const unsigned char* text, std::size_t available) {
  if (available == 0) return false;
  if (text[0] >= 0x80) return classifySequence(text, available).kind == SequenceKind::Address;
  return scheme.mailbox ? beginsMailbox(text[0]) : beginsHost(text[0]);
}

void decodeAmpersands(std::string_view run, std::string& out) {
  std::size_t copied = 0;
  for (std::size_t at = run.find('&'); at != std::string_view::npos; at = run.find('&', at + 1)) {
    if (!run.substr(at).starts_with(kAmpersandReference)) continue;
    out.append(run.substr(copied, at + 1 - copied));
    copied = at + kAmpersandReference.size();
    at = copied - 1;
  }
  out.append(run.substr(copied));
}

// Unicode's small letters of an international host; ASCII needs no library.
void lowerHost(std::string& text, std::size_t begin, std::size_t end) {
  bool international = false;
  for (std::size_t i = begin; i < end; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    international |= byte >= 0x80;
    text[i] = static_cast<char>(lowerAscii(byte));
  }
  if (!international) return;
  const auto length = static_cast<int32_t>(end - begin);
  std::vector<UChar> wide(static_cast<std::size_t>(length));
  int32_t wideLength = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(wide.data(), length, &wideLength, text.data() + begin, length, &status);
  // Lower case takes at most three units for one.
  std::vector<UChar> lowered(3 * static_cast<std::size_t>(wideLength) + 1);
  const int32_t loweredLength = u_strToLower(lowered.data(), static_cast<int32_t>(lowered.size()),
                                             wide.data(), wideLength, "", &status);
  std::string utf8(4 * static_cast<std::size_t>(loweredLength), '\0');
  int32_t utf8Length = 0;
  u_strToUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &utf8Length, lowered.data(),
              loweredLength, &status);
  // Only well-formed UTF-8 reaches here; should ICU still fail, the host
  // keeps the letters it has.
  if (U_FAILURE(status)) return;
  utf8.resize(static_cast<std::size_t>(utf8Length));
  text.replace(begin, end - begin, utf8);
}

// Where the host of an address with this scheme lies in `text`, or false
// when the address lacks one.
bool findHost(const Scheme& scheme, std::string_view text, std::size_t& begin, std::size_t& end) {
  const std::size_t after = scheme.text.size();
  if (text.size() <= after) return false;
  if (scheme.mailbox) {
    const std::size_t at = text.find('@', after);
    if (at == std::string_view::npos || at == after || at + 1 == text.size() ||
        !beginsHost(static_cast<unsigned char>(text[at + 1]))) {
      return false;
    }
    begin = at + 1;
    end = begin;
    while (end < text.size() && isDomainByte(static_cast<unsigned char>(text[end]))) ++end;
    return true;
  }
  if (!beginsHost(static_cast<unsigned char>(text[after]))) return false;
  // A user name may stand before the host: the host follows its last '@'.
  begin = after;
  for (end = after; end < text.size(); ++end) {
    const char c = text[end];
    if (c == '/' || c == '?' || c == '#') break;
    if (c == '@') begin = end + 1;
  }
  return true;
}

}  // namespace

Sequence classifySequence(const unsigned char* bytes, std::size_t available) {
  const unsigned char lead = bytes[0];
  std::size_t length = 0;
  unsigned char secondLow = 0x80;
  unsigned char secondHigh = 0xBF;
  char32_t c = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    c = lead & 0x0F;
    if (lead == 0xE0) secondLow = 0xA0;
    if (lead == 0xED) secondHigh = 0x9F;  // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    c = lead & 0x07;
    if (lead == 0xF0) secondLow = 0x90;
    if (lead == 0xF4) secondHigh = 0x8F;  // nothing past U+10FFFF
  } else {
    return {SequenceKind::Ends, 1};
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (i == available) return {SequenceKind::Incomplete, length};
    const unsigned char low = i == 1 ? secondLow : 0x80;
    const unsigned char high = i == 1 ? secondHigh : 0xBF;
    if (bytes[i] < low || bytes[i] > high) return {SequenceKind::Ends, 1};
    c = (c << 6) | (bytes[i] & 0x3F);
  }
  return {endsAddress(c) ? SequenceKind::Ends : SequenceKind::Address, length};
}

std::size_t startingScheme(const unsigned char* text, std::size_t available) {
  for (const Scheme& scheme : kSchemes) {
    const std::size_t length = scheme.text.size();
    if (matchesScheme(text, available, scheme.text) &&
        beginsAfterScheme(scheme, text + length, available - length)) {
      return length;
    }
  }
  return 0;
}

bool appendAddress(std::string_view run, std::string& out) {
  const std::size_t start = out.size();
  decodeAmpersands(run, out);
  std::size_t kept = out.size();
  while (kept > start && isTrailingPunctuation(out[kept - 1])) --kept;
  out.resize(kept);
  const std::string_view address = std::string_view(out).substr(start);
  const Scheme* scheme = schemeOf(address);
  std::size_t hostBegin = 0;
  std::size_t hostEnd = 0;
  if (scheme == nullptr || !findHost(*scheme, address, hostBegin, hostEnd)) {
    out.resize(start);
    return false;
  }
  for (std::size_t i = 0; i < scheme->text.size(); ++i) {
    out[start + i] = static_cast<char>(lowerAscii(static_cast<unsigned char>(out[start + i])));
  }
  lowerHost(out, start + hostBegin, start + hostEnd);
  return true;
}

}  // namespace tamberlin::modern
