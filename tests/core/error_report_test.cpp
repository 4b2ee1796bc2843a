/*
 * Checks the two texts made for a failure: one ends a message with a full stop where needed, the
 * other joins the file's path and the reason. Both run through tables of input and expected text.
 */
#include <gtest/gtest.h>

#include <cerrno>

#include "core/failure.h"

namespace tamberlin {
namespace {

TEST(ErrorReportText, AddsFullStopOnlyAfterCharactersThatSortAfterDot) {
  struct Case {
    const char* message;
    const char* shown;
  };
  // The last character decides: '/' is 47 and '.' is 46, so a slash gets a stop, while '-' at 45
  // does not. An empty message has no last character and stays empty.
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

// The command line names a failed file and the system's reason; the window
// keeps showing the failure's own text.
TEST(PathAndReason, NamesTheFileAndTheSystemsReason) {
  struct Case {
    Failure failure;
    const char* named;
  };
  // With error number 0 the failure's own message stands in for the reason. An empty path still
  // gets its colon if there is a number.
  const Case cases[] = {
      {Failure("Stream write error", "/dev/full", ENOSPC), "/dev/full: No space left on device"},
      {Failure("Cannot create file a/b", "a/b", ENOENT), "a/b: No such file or directory"},
      {Failure("Stream write error", "x.txt", 0), "x.txt: Stream write error"},
      {Failure("Cannot create file ", "", ENOENT), ": No such file or directory"},
      {Failure("Range check error"), "Range check error"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pathAndReason(c.failure), c.named);
  }
  // The message stays apart from path and number.
  EXPECT_STREQ(cases[0].failure.what(), "Stream write error");
  EXPECT_EQ(cases[0].failure.path(), "/dev/full");
  EXPECT_EQ(cases[0].failure.errorNumber(), ENOSPC);
}

}  // namespace
}  // namespace tamberlin
