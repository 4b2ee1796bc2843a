// The wait state guard: every way out of a command leaves the wait state and
// hides the progress window.
#include <gtest/gtest.h>

#include <optional>

#include "core/failure.h"
#include "ui/main_window/wait_state.h"
#include "window_fixture.h"

namespace tamberlin::ui {
namespace {

TEST(WaitState, HoldsTheToolbarAndCursorForItsLifetime) {
  WindowFixture window;
  window.open();
  {
    const WaitState wait(window.toolbar(), window.progressWindow());
    EXPECT_FALSE(window.toolbar().isEnabled());
    EXPECT_TRUE(inWaitState());
    window.progressWindow().show();
  }
  EXPECT_TRUE(window.settled());
}

TEST(WaitState, AFailureOnItsWayToTheErrorReportEndsIt) {
  WindowFixture window;
  window.open();
  try {
    const WaitState wait(window.toolbar(), window.progressWindow());
    window.progressWindow().show();
    throw Failure("Stream write error");
  } catch (const Failure&) {
    EXPECT_TRUE(window.settled());
  }
}

// The first to end leaves the wait state, however many began.
TEST(WaitState, WaitStatesDoNotNest) {
  WindowFixture window;
  window.open();
  std::optional<WaitState> outer;
  outer.emplace(window.toolbar(), window.progressWindow());
  {
    const WaitState inner(window.toolbar(), window.progressWindow());
    EXPECT_TRUE(inWaitState());
  }
  EXPECT_FALSE(inWaitState());
  EXPECT_TRUE(window.toolbar().isEnabled());
  outer.reset();
  EXPECT_TRUE(window.settled());
}

}  // namespace
}  // namespace tamberlin::ui
