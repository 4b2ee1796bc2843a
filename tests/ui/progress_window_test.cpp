// The progress window and its gauge.
#include <gtest/gtest.h>

#include <QLabel>
#include <climits>

#include "core/failure.h"
#include "window_fixture.h"

namespace tamberlin::ui {
namespace {

// The window is shown before each test because a child widget counts as visible only while its
// parent is. Both pointers are null until SetUp and borrow objects reached through `window`, so
// they must not be deleted here.
struct ProgressFixture : ::testing::Test {
  WindowFixture window;
  ProgressWindow* progress = nullptr;
  ProgressGauge* gauge = nullptr;
  void SetUp() override {
    window.open();
    progress = &window.progressWindow();
    progress->show();
    gauge = &window.gauge();
  }
  QString message() { return window.progressMessage().text(); }
};

TEST_F(ProgressFixture, WindowAsDesigned) {
  EXPECT_EQ(progress->windowTitle(), "Tamberlin");
  EXPECT_EQ(progress->size(), QSize(262, 43));
  EXPECT_TRUE(progress->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(progress->windowFlags() & Qt::WindowDoesNotAcceptFocus);
  EXPECT_EQ(gauge->maxValue(), 100);
  EXPECT_EQ(gauge->progress(), 0);
  // Closing may only hide the window: the same object is shown again through the same pointer.
  progress->close();
  EXPECT_FALSE(progress->isVisible());
  progress->show();
  EXPECT_TRUE(progress->isVisible());
}

// The message line 10 pixels down and 9 in, the gauge below it 8 in, as designed.
TEST_F(ProgressFixture, MessageAndGaugeStandWhereDesigned) {
  progress->showProgress(true, 10, 0, "m");
  // In the 262 by 43 window this leaves 8 pixels to the right of the gauge (8 + 246 = 254) and 5
  // below it (25 + 13 = 38).
  EXPECT_EQ(gauge->geometry(), QRect(8, 25, 246, 13));
  const QLabel& label = window.progressMessage();
  // Adding the contents offset measures where the text area begins, whatever margin the label has
  // around it.
  EXPECT_EQ(label.geometry().topLeft() + label.contentsRect().topLeft(), QPoint(9, 10));
}

// The percentage reads white over the fill and in the fill's navy beside it.
TEST_F(ProgressFixture, DrawsThePercentageOverBothParts) {
  // 100 of 200 puts the end of the fill at the middle column, so the centred text lies across it.
  progress->showProgress(true, 200, 100, "m");
  EXPECT_EQ(gauge->text(), "50%");
  const QImage image = gauge->grab().toImage();
  const int middle = image.width() / 2;
  // Scans every row over columns `from` up to but not including `to`.
  const auto anyPixel = [&image](int from, int to, const auto& wanted) {
    for (int y = 0; y < image.height(); ++y) {
      for (int x = from; x < to; ++x) {
        if (wanted(image.pixelColor(x, y))) return true;
      }
    }
    return false;
  };
  const auto white = [](QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; };
  // Blue must lead both other channels by more than 60, so white and grey, whose channels are
  // about equal, never match.
  const auto navy = [](QColor c) { return c.blue() > c.red() + 60 && c.blue() > c.green() + 60; };
  EXPECT_TRUE(anyPixel(middle - 20, middle - 1, white)) << "text over the fill";
  EXPECT_TRUE(anyPixel(middle + 2, middle + 20, navy)) << "text beside the fill";
  EXPECT_FALSE(anyPixel(middle + 40, image.width() - 4, navy)) << "no fill past the half";
}

TEST_F(ProgressFixture, MaximumZeroShowsZeroPercent) {
  progress->showProgress(true, 0, 0, "Copying Selection...Please Wait");
  EXPECT_EQ(gauge->percentDone(), 0);
  // The step is clamped to the maximum of 0, so the position does not move.
  gauge->addProgress(1);
  EXPECT_EQ(gauge->progress(), 0);
  EXPECT_EQ(message(), "Copying Selection...Please Wait");
}

TEST_F(ProgressFixture, PastTheMaximumStaysAtHundred) {
  progress->showProgress(true, 50, 0, "m");
  gauge->setProgress(80);
  EXPECT_EQ(gauge->progress(), 50);
  EXPECT_EQ(gauge->percentDone(), 100);
}

TEST_F(ProgressFixture, RedrawsOnlyWhenThePercentageChanges) {
  progress->showProgress(true, 1000, 0, "m");
  const int before = gauge->redrawCount();
  // Nine steps reach 9 of 1000, which still reads 0%; the tenth reaches 1% and costs one redraw.
  for (int i = 1; i <= 9; ++i) gauge->addProgress(1);
  EXPECT_EQ(gauge->redrawCount(), before);
  gauge->addProgress(1);
  EXPECT_EQ(gauge->redrawCount(), before + 1);
  EXPECT_EQ(gauge->percentDone(), 1);
  // The position is already 10, so setting it again draws nothing.
  gauge->setProgress(10);
  EXPECT_EQ(gauge->redrawCount(), before + 1);
}

TEST_F(ProgressFixture, HiddenGaugeKeepsTheNewMaximumAndPositionZero) {
  progress->showProgress(true, 200, 0, "m");
  // 199 of 200 is 99.5%, cut down to 99 so that 100% appears only at the end.
  gauge->setProgress(199);
  EXPECT_EQ(gauge->percentDone(), 99);
  progress->showProgress(false, 0, 0, "Passing to Clipboard...Please Wait");
  EXPECT_FALSE(gauge->isVisible());
  EXPECT_TRUE(window.progressMessage().isVisible());
  EXPECT_EQ(gauge->maxValue(), 0);
  EXPECT_EQ(gauge->progress(), 0);
}

TEST_F(ProgressFixture, NegativeMaximumFailsAndChangesNothingElse) {
  progress->showProgress(true, 10, 0, "before");
  try {
    // Every argument but the position differs from the first call, so a maximum or message stored
    // before the check would show below.
    progress->showProgress(false, -1, 0, "after");
    FAIL() << "no failure";
  } catch (const Failure& failure) {
    EXPECT_STREQ(failure.what(), "Value must be between 1 and 2147483647");
  }
  EXPECT_EQ(gauge->maxValue(), 10);
  EXPECT_EQ(message(), "before");
}

TEST_F(ProgressFixture, LargeCountsKeepTheirPercentage) {
  // The count exceeds INT_MAX, so the gauge has to hold a scaled-down maximum; the ULL suffix
  // keeps the shift itself in 64 bits.
  const std::uint64_t size = 6ULL << 30;  // 6 GiB
  progress->showLargeProgress(true, size, 0, "Scanning File....Please Wait");
  EXPECT_LE(gauge->maxValue(), INT_MAX);
  progress->setLargeGaugePosition(size / 2);
  EXPECT_EQ(gauge->percentDone(), 50);
  progress->setLargeGaugePosition(size / 4 * 3);
  EXPECT_EQ(gauge->percentDone(), 75);
  progress->setLargeGaugePosition(size);
  EXPECT_EQ(gauge->percentDone(), 100);
  // An ordinary call must drop the earlier scale, or position 500 would arrive reduced.
  progress->showProgress(true, 1000, 0, "m");
  progress->setLargeGaugePosition(500);
  EXPECT_EQ(gauge->progress(), 500);
}

}  // namespace
}  // namespace tamberlin::ui
