/*
 * Finds addresses by testing each byte as a possible start, stretching a run from it while
 * characters fit and brackets pair up, and then turning the whole run into an address or rejecting
 * it. The search goes on where the run ended, so runs do not overlap. The functions share no
 * changing state, and the byte classes they test are written out here, with ICU asked only for
 * space characters and lowercasing. The results come either in order with their end positions or
 * as a set of distinct texts.
 */
#pragma once
// A deliberately plain scanner written straight from the modern address rule:
// one position at a time, the whole input in view, no blocks, no carrying over.
// The fast scanner must agree with it on any input.
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tamberlin::testing {

struct ReferenceScheme {
  std::string_view text;
  bool mailto;
};
// The texts must be lowercase, as only the input's side is folded in the comparison. None is a
// prefix of another, so their order does not matter.
inline constexpr ReferenceScheme kReferenceSchemes[] = {
    {"http://", false}, {"https://", false}, {"ftp://", false},
    {"ftps://", false}, {"mailto:", true},
};

inline bool referenceIsAsciiAlnum(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

inline bool referenceInSet(unsigned char c, std::string_view set) {
  return c != 0 && set.find(static_cast<char>(c)) != std::string_view::npos;
}

// The code point of the well-formed UTF-8 sequence at `i` and its length;
// length 0 when the bytes there are no such sequence.
inline std::size_t referenceDecode(std::string_view bytes, std::size_t i, char32_t& c) {
  // Needs `i` inside `bytes`. `c` may be written even when the answer is 0, so it counts only with
  // a nonzero length. C3 A9 gives (0x03 << 6) | 0x29 = 0xE9.
  const auto lead = static_cast<unsigned char>(bytes[i]);
  std::size_t length = 0;
  char32_t lowest = 0;
  if (lead >= 0xC0 && lead < 0xE0) {
    length = 2;
    lowest = 0x80;
    c = lead & 0x1F;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
    lowest = 0x800;
    c = lead & 0x0F;
  } else if (lead >= 0xF0 && lead < 0xF8) {
    length = 4;
    lowest = 0x10000;
    c = lead & 0x07;
  } else {
    return 0;
  }
  if (i + length > bytes.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(bytes[i + k]);
    if ((next & 0xC0) != 0x80) return 0;
    c = (c << 6) | (next & 0x3F);
  }
  // Refuses overlong forms, such as C0 AF for '/', values past the last code point, and
  // surrogates, such as ED A0 80 for 0xD800.
  if (c < lowest || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return length;
}

inline bool referenceEndsAddress(char32_t c) {
  constexpr char32_t kQuotes[] = {0x201C, 0x201D, 0x201E, 0x2018, 0x2019,
                                  0x201A, 0x00AB, 0x00BB, 0x2039, 0x203A};
  for (char32_t quote : kQuotes) {
    if (c == quote) return true;
  }
  // The line and paragraph separators have categories of their own, so the space category does not
  // cover them.
  return u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR || c == 0x2028 || c == 0x2029;
}

// How many bytes the character at `i` adds to an address; 0 when it cannot
// stand in one.
inline std::size_t referenceAddressCharAt(std::string_view bytes, std::size_t i) {
  const auto c = static_cast<unsigned char>(bytes[i]);
  if (c < 0x80) {
    return referenceIsAsciiAlnum(c) || referenceInSet(c, "-._~:/?#[]@!$&'()*+,;=%") ? 1 : 0;
  }
  char32_t code = 0;
  const std::size_t length = referenceDecode(bytes, i, code);
  // Malformed bytes end an address just as a space or a quotation mark does.
  return length != 0 && !referenceEndsAddress(code) ? length : 0;
}

inline bool referenceBeginsHost(unsigned char c) {
  // Accepts any byte from 0x80 up, continuation bytes included, so it can be applied byte by byte;
  // whether the sequence is well formed is checked by referenceAddressCharAt.
  return c >= 0x80 || referenceIsAsciiAlnum(c) || referenceInSet(c, "-._~%[");
}

inline bool referenceBeginsMailbox(unsigned char c) {
  // '@' is absent, so "mailto:@x" does not start an address.
  return c >= 0x80 || referenceIsAsciiAlnum(c) || referenceInSet(c, ".!#$%&'*+-/=?_~");
}

inline bool referenceStartsWithNoCase(std::string_view text, std::size_t at,
                                      std::string_view prefix) {
  // `at` must not exceed the text's size, or the unsigned subtraction would wrap.
  if (text.size() - at < prefix.size()) return false;
  for (std::size_t k = 0; k < prefix.size(); ++k) {
    char c = text[at + k];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[k]) return false;
  }
  return true;
}

inline const ReferenceScheme* referenceSchemeOf(std::string_view text, std::size_t at) {
  for (const ReferenceScheme& scheme : kReferenceSchemes) {
    if (referenceStartsWithNoCase(text, at, scheme.text)) return &scheme;
  }
  return nullptr;
}

inline bool referenceStartsAt(std::string_view bytes, std::size_t i) {
  if (i > 0) {
    const auto before = static_cast<unsigned char>(bytes[i - 1]);
    if (referenceIsAsciiAlnum(before) || referenceInSet(before, "+-.")) return false;
  }
  const ReferenceScheme* scheme = referenceSchemeOf(bytes, i);
  if (scheme == nullptr) return false;
  const std::size_t next = i + scheme->text.size();
  if (next >= bytes.size() || referenceAddressCharAt(bytes, next) == 0) return false;
  const auto c = static_cast<unsigned char>(bytes[next]);
  return scheme->mailto ? referenceBeginsMailbox(c) : referenceBeginsHost(c);
}

inline void referenceLowerHost(std::string& address, std::size_t begin, std::size_t end) {
  std::string lowered;
  // The root locale keeps the result independent of the machine's language. Lowercasing can change
  // the byte length, as U+0130 grows from two bytes to three, so `end` no longer holds afterwards.
  icu::UnicodeString::fromUTF8(address.substr(begin, end - begin))
      .toLower(icu::Locale::getRoot())
      .toUTF8String(lowered);
  address.replace(begin, end - begin, lowered);
}

// The address a whole run makes, or "" when it makes none.
inline std::string referenceAddressOf(std::string run) {
  std::string address;
  for (std::size_t i = 0; i < run.size(); ++i) {
    // Must come before the trimming, which would take the ';' of a final "&amp;" and leave "&amp".
    // One pass only: "&amp;amp;" becomes "&amp;".
    if (run.compare(i, 5, "&amp;") == 0) {
      address += '&';
      i += 4;
    } else {
      address += run[i];
    }
  }
  while (!address.empty() &&
         referenceInSet(static_cast<unsigned char>(address.back()), ".,;:!?'\"*@")) {
    address.pop_back();
  }
  // Looked up again because trimming may have eaten into the scheme: a bare "mailto:" has lost its
  // colon and matches nothing.
  const ReferenceScheme* scheme = referenceSchemeOf(address, 0);
  if (scheme == nullptr) return "";
  const std::size_t after = scheme->text.size();
  for (std::size_t k = 0; k < after; ++k) {
    if (address[k] >= 'A' && address[k] <= 'Z') address[k] = static_cast<char>(address[k] + 32);
  }
  if (address.size() <= after) return "";
  std::size_t hostBegin = after;
  std::size_t hostEnd = 0;
  if (scheme->mailto) {
    const std::size_t at = address.find('@', after);
    // Mail needs something on both sides of the first '@', and a host that can begin there.
    if (at == std::string::npos || at == after || at + 1 >= address.size() ||
        !referenceBeginsHost(static_cast<unsigned char>(address[at + 1]))) {
      return "";
    }
    hostBegin = at + 1;
    hostEnd = hostBegin;
    while (hostEnd < address.size() &&
           (referenceBeginsHost(static_cast<unsigned char>(address[hostEnd])) ||
            address[hostEnd] == ']' || address[hostEnd] == ':')) {
      ++hostEnd;
    }
  } else {
    if (!referenceBeginsHost(static_cast<unsigned char>(address[after]))) return "";
    hostEnd = after;
    while (hostEnd < address.size() && address[hostEnd] != '/' && address[hostEnd] != '?' &&
           address[hostEnd] != '#') {
      if (address[hostEnd] == '@') hostBegin = hostEnd + 1;
      ++hostEnd;
    }
  }
  referenceLowerHost(address, hostBegin, hostEnd);
  return address;
}

struct ReferenceAddress {
  std::string text;
  std::size_t end;  // where its run ended: the byte that ended it, or the input's size
};

// Every address of `bytes` by the modern rule, in the order found, with where
// its run ended.
inline std::vector<ReferenceAddress> referenceModernAddresses(std::string_view bytes) {
  std::vector<ReferenceAddress> found;
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (!referenceStartsAt(bytes, i)) {
      ++i;
      continue;
    }
    std::size_t end = i;
    int parens = 0;
    int brackets = 0;
    while (end < bytes.size()) {
      const std::size_t length = referenceAddressCharAt(bytes, end);
      if (length == 0) break;
      const char c = bytes[end];
      // Only brackets opened inside the run may close in it: in "Thing_(band))" the second ')'
      // ends the address. The two kinds are counted apart, so "([)]" passes.
      if ((c == ')' && parens == 0) || (c == ']' && brackets == 0)) break;
      parens += (c == '(') - (c == ')');
      brackets += (c == '[') - (c == ']');
      end += length;
    }
    // Measured on the raw run, before "&amp;" shrinks: 4096 bytes are kept, and 4097 drop the run
    // whole instead of cutting it.
    if (end - i <= 4096) {
      std::string address = referenceAddressOf(std::string(bytes.substr(i, end - i)));
      if (!address.empty()) found.push_back({std::move(address), end});
    }
    i = end;
  }
  return found;
}

// The distinct addresses a whole file of `bytes` yields by the modern rule.
inline std::set<std::string> referenceModernScan(std::string_view bytes) {
  std::set<std::string> found;
  for (ReferenceAddress& address : referenceModernAddresses(bytes)) {
    found.insert(std::move(address.text));
  }
  return found;
}

}  // namespace tamberlin::testing
