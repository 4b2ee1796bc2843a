#pragma once
// The one kind of failure the program reports: a text, as the platform would word
// it ("Cannot create file %s", "Stream write error", ...). Handlers let it travel
// up to the general error report, which shows it and lets the program go on.
// A failure of the system on a file also carries that file's path and the
// system's error number, which the window does not show and the command line
// does, as command-line tools name a failed file.
#include <stdexcept>
#include <string>
#include <string_view>

namespace tamberlin {

class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
  // `text` is what the window shows; `errorNumber` is errno, or 0 when the
  // system reported no error.
  Failure(const std::string& text, std::string path, int errorNumber);

  // Empty when the failure concerns no one file.
  const std::string& path() const noexcept { return path_; }
  int errorNumber() const noexcept { return errorNumber_; }

 private:
  std::string path_;
  int errorNumber_ = 0;
};

// The text the general error report shows for a failure: the message with a full
// stop added when its last character sorts after '.' in character order.
std::string errorReportText(std::string_view message);

// `pattern` with its "%s" replaced by `path`: the failure texts that name a file.
std::string withPath(std::string_view pattern, std::string_view path);

// "PATH: REASON" in the system's words ("/dev/full: No space left on device"),
// "PATH: TEXT" when the system gave no error number, and the failure's text
// alone when it has neither path nor error number.
std::string pathAndReason(const Failure& failure);

}  // namespace tamberlin
