/*
 * Turns text into a 32-bit integer, and a 32-bit integer into a 16-bit one, throwing Failure where
 * the value does not fit instead of clamping it.
 */
#include "core/integer_text.h"

#include <charconv>
#include <limits>
#include <string>

#include "core/failure.h"

namespace tamberlin {
namespace {

constexpr std::string_view kNotAnInteger = "' is not a valid integer value";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::int32_t parseInteger(std::string_view text) {
  std::string_view digits = text;
  const bool negative = !digits.empty() && digits.front() == '-';
  if (!digits.empty() && (negative || digits.front() == '+')) digits.remove_prefix(1);
  // from_chars would take a second sign of its own; only digits may follow.
  std::uint64_t magnitude = 0;
  const char* const last = digits.data() + digits.size();
  const auto [end, error] = std::from_chars(digits.data(), last, magnitude);
  // The negative side reaches one further: "-2147483648" has magnitude 2^31 and passes, while
  // "2147483648" exceeds 2^31 - 1 and throws.
  const std::uint64_t limit =
      negative ? std::uint64_t{1} << 31 : std::uint64_t{std::numeric_limits<std::int32_t>::max()};
  // The empty test must come before front(); end != last rejects trailing bytes, as in "12x".
  if (digits.empty() || !isDigit(digits.front()) || error != std::errc() || end != last ||
      magnitude > limit) {
    throw Failure("'" + std::string(text) + std::string(kNotAnInteger));
  }
  // Negated in 64 bits, because a magnitude of 2^31 fits 32 bits only once negative.
  const auto value = static_cast<std::int64_t>(magnitude);
  return static_cast<std::int32_t>(negative ? -value : value);
}

std::int16_t toSmallInt(std::int32_t value) {
  if (value < std::numeric_limits<std::int16_t>::min() ||
      value > std::numeric_limits<std::int16_t>::max()) {
    throw Failure(std::string(kRangeCheckError));
  }
  return static_cast<std::int16_t>(value);
}

}  // namespace tamberlin
