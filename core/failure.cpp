/*
 * Builds failures and words them: one text for the general error report, another naming path and
 * reason.
 */
#include "core/failure.h"

#include <system_error>
#include <utility>

namespace tamberlin {

Failure::Failure(const std::string& text, std::string path, int errorNumber)
    : std::runtime_error(text), path_(std::move(path)), errorNumber_(errorNumber) {}

std::string errorReportText(std::string_view message) {
  std::string text(message);
  // Compared unsigned, so a UTF-8 byte above 127 also gets the stop; text ending in ")" or "!"
  // stays as it is.
  if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.')) {
    text += '.';
  }
  return text;
}

std::string withPath(std::string_view pattern, std::string_view path) {
  std::string text(pattern);
  // The pattern must hold "%s": without it find gives npos and replace throws std::out_of_range.
  text.replace(text.find("%s"), 2, path);
  return text;
}

std::string pathAndReason(const Failure& failure) {
  if (failure.path().empty() && failure.errorNumber() == 0) return failure.what();
  const std::string reason = failure.errorNumber() != 0
                                 ? std::system_category().message(failure.errorNumber())
                                 : std::string(failure.what());
  return failure.path() + ": " + reason;
}

}  // namespace tamberlin
