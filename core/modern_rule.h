#pragma once
// The modern address rule, the one definition the scanner and the window's
// "Add Address" share.
//
// An address starts at "http://", "https://", "ftp://" or "ftps://" (any case)
// followed by a host character, or at "mailto:" followed by a character of a
// mailbox, provided the byte before it is not an ASCII letter, digit, '+', '-'
// or '.'. It runs over the characters of RFC 3986 and the well-formed UTF-8
// sequences other than Unicode spaces and quotation marks; a ')' or ']' that
// closes nothing opened inside it ends it. A run of more than 4,096 bytes is
// dropped whole. Of a run, "&amp;" becomes "&", trailing . , ; : ! ? ' " * @
// go, a mailto address must hold local@domain, and the scheme and host are
// lower-cased; the rest stays as found.
#include <cstddef>
#include <string>
#include <string_view>

#include "core/byte_set.h"

namespace tamberlin::modern {

inline constexpr std::size_t kLongestRun = 4096;
// Bytes a start is decided on: the longest scheme ("https://") and one
// character of up to four bytes.
inline constexpr std::size_t kStartWindow = 12;

// True when `byte`, standing just before a scheme, lets an address start.
constexpr bool allowsStartAfter(unsigned char byte) {
  const bool letter = (byte | 0x20) >= 'a' && (byte | 0x20) <= 'z';
  const bool digit = byte >= '0' && byte <= '9';
  return !(letter || digit || byte == '+' || byte == '-' || byte == '.');
}

// The marks among the characters of RFC 3986, brackets aside.
inline constexpr ByteSet kRunMarks("-._~:/?#@!$&'*+,;=%");
// The characters an address loses from its end.
inline constexpr ByteSet kTrailingPunctuation(".,;:!?'\"*@");

// True for the ASCII characters of RFC 3986 that a run holds without further
// thought: every one but the brackets, which are counted.
constexpr bool isPlainRunByte(unsigned char byte) {
  if ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z') return true;
  if (byte >= '0' && byte <= '9') return true;
  return kRunMarks.contains(byte);
}

// True for the ASCII bytes outside an address that no bracket count, scheme
// or UTF-8 sequence reaches over: each ends whatever address runs into it, and
// what follows it is cut the same whatever came before. Big files are cut in
// parts after such bytes.
constexpr bool endsEveryRun(unsigned char byte) {
  return byte < 0x80 && !isPlainRunByte(byte) && byte != '(' && byte != ')' && byte != '[' &&
         byte != ']';
}

// The characters an address loses from its end.
constexpr bool isTrailingPunctuation(char c) {
  return kTrailingPunctuation.contains(static_cast<unsigned char>(c));
}

// What a byte of 0x80 or above begins, given the bytes from it on.
enum class SequenceKind {
  Address,     // a well-formed sequence an address holds; `length` bytes
  Ends,        // ill-formed, or a space or quotation mark: it ends a run
  Incomplete,  // well-formed so far, but the bytes given stop before its end
};
struct Sequence {
  SequenceKind kind;
  std::size_t length;
};
Sequence classifySequence(const unsigned char* bytes, std::size_t available);

// A scheme an address begins with, in small letters: a mailbox follows
// mailto's, a host the others'.
struct Scheme {
  std::string_view text;
  bool mailbox;
  // How far its colon stands from its start.
  constexpr std::size_t colon() const { return text.size() - (mailbox ? 1 : 3); }
};
inline constexpr Scheme kHttp{"http://", false};
inline constexpr Scheme kHttps{"https://", false};
inline constexpr Scheme kFtp{"ftp://", false};
inline constexpr Scheme kFtps{"ftps://", false};
inline constexpr Scheme kMailto{"mailto:", true};

// The scheme `text` begins with, in any case, or null.
const Scheme* schemeOf(std::string_view text);

// True when the character at `text` (`available` bytes from it) may follow
// `scheme` for an address to start.
bool beginsAfterScheme(const Scheme& scheme, const unsigned char* text, std::size_t available);

// Appends the address a whole run makes to `out` and answers true; leaves
// `out` as it was and answers false when the run makes none. `run` begins
// with `scheme` (in any case) and is at most kLongestRun bytes.
bool appendAddress(std::string_view run, const Scheme& scheme, std::string& out);
// The same for a run whose scheme is not known yet: false when it begins
// with none.
bool appendAddress(std::string_view run, std::string& out);

}  // namespace tamberlin::modern
