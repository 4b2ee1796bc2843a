#pragma once
// The one kind of failure the program reports: a text, as the platform would word
// it ("Cannot create file %s", "Stream write error", ...). Handlers let it travel
// up to the general error report, which shows it and lets the program go on.
#include <stdexcept>
#include <string>
#include <string_view>

namespace tamberlin {

class Failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The text the general error report shows for a failure: the message with a full
// stop added when its last character sorts after '.' in character order.
std::string errorReportText(std::string_view message);

}  // namespace tamberlin
