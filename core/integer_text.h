#pragma once
// Numbers held as preference texts, read back the strict way: a stored value that
// is not a plain decimal integer is a failure the user sees, never a silent zero.
#include <cstdint>
#include <string_view>

namespace tamberlin {

inline constexpr std::string_view kRangeCheckError = "Range check error";

// An optional sign followed by decimal digits, nothing else (no blanks, no
// separators), within 32 bits. Throws Failure "'<text>' is not a valid integer
// value", the empty text included.
std::int32_t parseInteger(std::string_view text);

// The value as a 16-bit signed number. Throws Failure "Range check error" outside
// -32768 to 32767.
std::int16_t toSmallInt(std::int32_t value);

}  // namespace tamberlin
