#include "core/modern_rule.h"

#include <unicode/ustring.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tamberlin::modern {
namespace {

constexpr std::array<const Scheme*, 5> kSchemes = {&kHttp, &kHttps, &kFtp, &kFtps, &kMailto};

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

constexpr ByteSet kHostMarks("-._~%[");
constexpr ByteSet kMailboxMarks(".!#$%&'*+-/=?_~");

// A host begins with a letter, a digit, an unreserved mark, a percent escape,
// an IP literal's bracket, or an international character.
bool beginsHost(unsigned char byte) {
  return byte >= 0x80 || isAsciiLetterOrDigit(byte) || kHostMarks.contains(byte);
}

// The characters of a mail domain and of a host with its port.
bool isDomainByte(unsigned char byte) { return beginsHost(byte) || byte == ']' || byte == ':'; }

bool beginsMailbox(unsigned char byte) {
  return byte >= 0x80 || isAsciiLetterOrDigit(byte) || kMailboxMarks.contains(byte);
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

// Writes `host` in small letters at text[at], where it stands in the same
// letters or is read from elsewhere; Unicode's small letters of an
// international host, though ASCII needs no library.
void lowerHost(std::string_view host, std::string& text, std::size_t at) {
  bool international = false;
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= host.size(); i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(host.data() + i));
    // Signed, the bytes of 0x80 and above fall below 'A'.
    const __m128i capitals = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('A' - 1)),
                                           _mm_cmplt_epi8(bytes, _mm_set1_epi8('Z' + 1)));
    international |= _mm_movemask_epi8(bytes) != 0;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(text.data() + at + i),
                     _mm_add_epi8(bytes, _mm_and_si128(capitals, _mm_set1_epi8('a' - 'A'))));
  }
#endif
  for (; i < host.size(); ++i) {
    const auto byte = static_cast<unsigned char>(host[i]);
    international |= byte >= 0x80;
    text[at + i] = static_cast<char>(lowerAscii(byte));
  }
  if (!international) return;
  const auto length = static_cast<int32_t>(host.size());
  std::vector<UChar> wide(static_cast<std::size_t>(length));
  int32_t wideLength = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(wide.data(), length, &wideLength, text.data() + at, length, &status);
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
  text.replace(at, host.size(), utf8);
}

// The host of the authority that begins at text[from]: the authority ends at
// the first '/', '?' or '#', and a user name may stand before the host, which
// follows the last '@'. Sixteen bytes at a time where the text has them:
// every address passes through here.
void findAuthorityHost(std::string_view text, std::size_t from, std::size_t& begin,
                       std::size_t& end) {
  begin = from;
  std::size_t pos = from;
#if defined(__SSE2__)
  for (; pos + 16 <= text.size(); pos += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + pos));
    const int stops =
        _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('/')),
                                                    _mm_cmpeq_epi8(bytes, _mm_set1_epi8('?'))),
                                       _mm_cmpeq_epi8(bytes, _mm_set1_epi8('#'))));
    int ats = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('@')));
    if (stops != 0) ats &= (1 << std::countr_zero(static_cast<unsigned>(stops))) - 1;
    // Just after the last '@' of these bytes.
    if (ats != 0) begin = pos + std::bit_width(static_cast<unsigned>(ats));
    if (stops != 0) {
      end = pos + std::countr_zero(static_cast<unsigned>(stops));
      return;
    }
  }
#endif
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '/' || c == '?' || c == '#') break;
    if (c == '@') begin = pos + 1;
  }
  end = pos;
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
  findAuthorityHost(text, after, begin, end);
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

const Scheme* schemeOf(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  for (const Scheme* scheme : kSchemes) {
    if (matchesScheme(bytes, text.size(), scheme->text)) return scheme;
  }
  return nullptr;
}

bool beginsAfterScheme(const Scheme& scheme, const unsigned char* text, std::size_t available) {
  if (available == 0) return false;
  if (text[0] >= 0x80) return classifySequence(text, available).kind == SequenceKind::Address;
  return scheme.mailbox ? beginsMailbox(text[0]) : beginsHost(text[0]);
}

bool appendAddress(std::string_view run, const Scheme& scheme, std::string& out) {
  const std::size_t start = out.size();
  std::string_view address;
  if (run.find('&') == std::string_view::npos) {
    // Most runs are their address less trailing punctuation. They are read
    // where they stand: reading bytes just copied would wait for the copy.
    while (!run.empty() && isTrailingPunctuation(run.back())) run.remove_suffix(1);
    address = run;
    out.append(address);
  } else {
    decodeAmpersands(run, out);
    std::size_t kept = out.size();
    while (kept > start && isTrailingPunctuation(out[kept - 1])) --kept;
    out.resize(kept);
    address = std::string_view(out).substr(start);
  }
  std::size_t hostBegin = 0;
  std::size_t hostEnd = 0;
  if (!findHost(scheme, address, hostBegin, hostEnd)) {
    out.resize(start);
    return false;
  }
  out.replace(start, scheme.text.size(), scheme.text);
  lowerHost(address.substr(hostBegin, hostEnd - hostBegin), out, start + hostBegin);
  return true;
}

bool appendAddress(std::string_view run, std::string& out) {
  const Scheme* scheme = schemeOf(run);
  return scheme != nullptr && appendAddress(run, *scheme, out);
}

}  // namespace tamberlin::modern
