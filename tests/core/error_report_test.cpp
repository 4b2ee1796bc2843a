#include <gtest/gtest.h>

#include "core/failure.h"

namespace tamberlin {
namespace {

TEST(ErrorReportText, AddsFullStopOnlyAfterCharactersThatSortAfterDot) {
  struct Case {
    const char* message;
    const char* shown;
  };
  const Case cases[] = {
      {"Stream write error", "Stream write error."},
      {"Cannot create file /tmp/x.txt", "Cannot create file /tmp/x.txt."},
      {"Range check error.", "Range check error."},
      {"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
      {"Ends in a comma,", "Ends in a comma,"},  // ',' sorts before '.'
      {"Ends in a dash-", "Ends in a dash-"},
      {"Ends in a slash/", "Ends in a slash/."},
      {"Ends in a digit 7", "Ends in a digit 7."},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(errorReportText(c.message), c.shown) << c.message;
  }
}

}  // namespace
}  // namespace tamberlin
