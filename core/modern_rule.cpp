#include "core/modern_rule.h"

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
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

// True when `text` holds a '&': most runs hold none, and are copied as they
// stand. A run of up to 64 bytes, as most are, is read as four overlapping
// lanes of sixteen without a loop, whose varying end the processor would
// mispredict for nearly every address.
bool holdsAmpersand(std::string_view text) {
#if defined(__SSE2__)
  if (text.size() >= 16) {
    const __m128i ampersand = _mm_set1_epi8('&');
    const auto lanesFrom = [&](std::size_t from) {
      return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + from)),
                            ampersand);
    };
    const std::size_t lastFrom = text.size() - 16;
    __m128i found = _mm_or_si128(
        _mm_or_si128(lanesFrom(0), lanesFrom(std::min<std::size_t>(16, lastFrom))),
        _mm_or_si128(lanesFrom(std::min<std::size_t>(32, lastFrom)), lanesFrom(lastFrom)));
    for (std::size_t from = 48; from < lastFrom; from += 16) {
      found = _mm_or_si128(found, lanesFrom(from));
    }
    return _mm_movemask_epi8(found) != 0;
  }
#endif
  return std::find(text.begin(), text.end(), '&') != text.end();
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

#if defined(__SSE2__)
// `bytes` with the capitals among the lanes marked in `lanes` in small letters.
__m128i lowerLanes(__m128i bytes, __m128i lanes) {
  // Signed, the bytes of 0x80 and above fall below 'A'.
  const __m128i capitals = _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8('A' - 1)),
                                         _mm_cmplt_epi8(bytes, _mm_set1_epi8('Z' + 1)));
  return _mm_add_epi8(bytes,
                      _mm_and_si128(_mm_and_si128(capitals, lanes), _mm_set1_epi8('a' - 'A')));
}
#endif

// Writes the ASCII capitals of address[begin, end) in small letters at
// text[at], where the address stands in the same letters; answers whether
// the host holds bytes of 0x80 and above. Sixteen bytes at a time, and a
// host's last few bytes as the end of sixteen ending there, their lanes
// before the host left as they are: every address passes through here.
bool lowerAsciiHost(std::string_view address, std::size_t begin, std::size_t end, std::string& text,
                    std::size_t at) {
  const std::size_t length = end - begin;
  const char* from = address.data() + begin;
  char* to = text.data() + at;
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i all = _mm_set1_epi8(-1);
  int high = 0;
  for (; i + 16 <= length; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
    high |= _mm_movemask_epi8(bytes);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), lowerLanes(bytes, all));
  }
  if (i < length && end >= 16) {
    // The sixteen bytes that end with the host; for a short host they begin
    // before it, within the address.
    const char* window = from + length - 16;
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(window));
    // The lanes of the host; those of a longer one all are.
    const int firstHostLane = length >= 16 ? 0 : static_cast<int>(16 - length);
    const __m128i lanes =
        _mm_cmpgt_epi8(_mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15),
                       _mm_set1_epi8(static_cast<char>(firstHostLane - 1)));
    high |= _mm_movemask_epi8(_mm_and_si128(bytes, lanes));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(to + length - 16), lowerLanes(bytes, lanes));
    return high != 0;
  }
  bool international = high != 0;
#else
  bool international = false;
#endif
  for (; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(from[i]);
    international |= byte >= 0x80;
    to[i] = static_cast<char>(lowerAscii(byte));
  }
  return international;
}

// True when every character of text[0, length), its ASCII already lowered,
// stays as it is in small letters. Unicode lower-cases each character alone,
// save the capital dotted I and the capital sigma, whose own small letters
// already differ from them: so a host whose characters above ASCII all are
// their own small letters, as most are, needs no conversion. False too for
// ill-formed UTF-8, which the conversion handles.
bool staysInSmallLetters(const char* text, std::size_t length) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(text);
  const auto end = static_cast<int32_t>(length);
  for (int32_t i = 0; i < end;) {
    UChar32 c = 0;
    U8_NEXT(bytes, i, end, c);
    if (c < 0 || (c >= 0x80 && u_tolower(c) != c)) return false;
  }
  return true;
}

// Puts text[at, at + length), the host of an address with ASCII already in
// small letters, into Unicode's small letters.
void lowerInternationalHost(std::string& text, std::size_t at, std::size_t length) {
  if (staysInSmallLetters(text.data() + at, length)) return;
  const auto units = static_cast<int32_t>(length);
  std::vector<UChar> wide(length);
  int32_t wideLength = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8(wide.data(), units, &wideLength, text.data() + at, units, &status);
  // Lower case takes at most three units for one.
  std::vector<UChar> lowered(3 * static_cast<std::size_t>(wideLength) + 1);
  const int32_t loweredLength = u_strToLower(lowered.data(), static_cast<int32_t>(lowered.size()),
                                             wide.data(), wideLength, "", &status);
  std::string utf8(4 * static_cast<std::size_t>(loweredLength), '\0');
  int32_t utf8Length = 0;
  u_strToUTF8(utf8.data(), static_cast<int32_t>(utf8.size()), &utf8Length, lowered.data(),
              loweredLength, &status);
  // Only well-formed UTF-8 reaches here from a scan; should ICU still fail,
  // the host keeps the letters it has.
  if (U_FAILURE(status)) return;
  utf8.resize(static_cast<std::size_t>(utf8Length));
  text.replace(at, length, utf8);
}

// Writes `scheme` over the same scheme in any case at `to`.
void writeScheme(const Scheme& scheme, char* to) {
  // Every scheme is six to eight bytes: two words of four, overlapping, are
  // stored without a loop or a call.
  const std::size_t last = scheme.text.size() - 4;
  std::memcpy(to, scheme.text.data(), 4);
  std::memcpy(to + last, scheme.text.data() + last, 4);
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
  if (!holdsAmpersand(run)) {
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
  // The scheme last: the host's lowering may write back bytes before the host.
  const bool international = lowerAsciiHost(address, hostBegin, hostEnd, out, start + hostBegin);
  writeScheme(scheme, out.data() + start);
  if (international) lowerInternationalHost(out, start + hostBegin, hostEnd - hostBegin);
  return true;
}

bool appendAddress(std::string_view run, std::string& out) {
  const Scheme* scheme = schemeOf(run);
  return scheme != nullptr && appendAddress(run, *scheme, out);
}

}  // namespace tamberlin::modern
