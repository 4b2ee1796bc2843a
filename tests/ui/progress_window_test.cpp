// The progress window and its gauge.
#include <gtest/gtest.h>

#include <QLabel>
#include <climits>

#include "core/failure.h"
#include "ui/Unit2/TForm2.h"
#include "ui/Unit2/TGauge.h"
#include "window_fixture.h"

namespace {

struct ProgressFixture : ::testing::Test {
  WindowFixture window;
  TForm1* form = nullptr;
  TGauge* gauge = nullptr;
  void SetUp() override {
    form = &window.open();
    form->Form2->show();
    gauge = form->Form2->Gauge1;
  }
};

TEST_F(ProgressFixture, WindowAsDesigned) {
  TForm2& progress = *form->Form2;
  EXPECT_EQ(progress.windowTitle(), "Tamberlin");
  EXPECT_EQ(progress.size(), QSize(262, 43));
  EXPECT_TRUE(progress.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(progress.windowFlags() & Qt::WindowDoesNotAcceptFocus);
  EXPECT_EQ(gauge->maxValue(), 100);
  EXPECT_EQ(gauge->progress(), 0);
  progress.close();
  EXPECT_FALSE(progress.isVisible());
  progress.show();
  EXPECT_TRUE(progress.isVisible());
}

TEST_F(ProgressFixture, MaximumZeroShowsZeroPercent) {
  form->showProgress(true, 0, 0, "Copying Selection...Please Wait");
  EXPECT_EQ(gauge->percentDone(), 0);
  gauge->addProgress(1);
  EXPECT_EQ(gauge->progress(), 0);
  EXPECT_EQ(form->Form2->Label1->text(), "Copying Selection...Please Wait");
}

TEST_F(ProgressFixture, PastTheMaximumStaysAtHundred) {
  form->showProgress(true, 50, 0, "m");
  gauge->setProgress(80);
  EXPECT_EQ(gauge->progress(), 50);
  EXPECT_EQ(gauge->percentDone(), 100);
}

TEST_F(ProgressFixture, RedrawsOnlyWhenThePercentageChanges) {
  form->showProgress(true, 1000, 0, "m");
  const int before = gauge->redrawCount();
  for (int i = 1; i <= 9; ++i) gauge->addProgress(1);
  EXPECT_EQ(gauge->redrawCount(), before);
  gauge->addProgress(1);
  EXPECT_EQ(gauge->redrawCount(), before + 1);
  EXPECT_EQ(gauge->percentDone(), 1);
  gauge->setProgress(10);
  EXPECT_EQ(gauge->redrawCount(), before + 1);
}

TEST_F(ProgressFixture, HiddenGaugeKeepsTheNewMaximumAndPositionZero) {
  form->showProgress(true, 200, 0, "m");
  gauge->setProgress(199);
  EXPECT_EQ(gauge->percentDone(), 99);
  form->showProgress(false, 0, 0, "Passing to Clipboard...Please Wait");
  EXPECT_FALSE(gauge->isVisible());
  EXPECT_TRUE(form->Form2->Label1->isVisible());
  EXPECT_EQ(gauge->maxValue(), 0);
  EXPECT_EQ(gauge->progress(), 0);
}

TEST_F(ProgressFixture, NegativeMaximumFailsAndChangesNothingElse) {
  form->showProgress(true, 10, 0, "before");
  try {
    form->showProgress(false, -1, 0, "after");
    FAIL() << "no failure";
  } catch (const tamberlin::Failure& failure) {
    EXPECT_STREQ(failure.what(), "Value must be between 1 and 2147483647");
  }
  EXPECT_EQ(gauge->maxValue(), 10);
  EXPECT_EQ(form->Form2->Label1->text(), "before");
}

TEST_F(ProgressFixture, LargeCountsKeepTheirPercentage) {
  const std::uint64_t size = 6ULL << 30;  // 6 GiB
  form->updateformLarge(true, size, 0, "Scanning File....Please Wait");
  EXPECT_LE(gauge->maxValue(), INT_MAX);
  form->setGaugePositionLarge(size / 2);
  EXPECT_EQ(gauge->percentDone(), 50);
  form->setGaugePositionLarge(size);
  EXPECT_EQ(gauge->percentDone(), 100);
  form->showProgress(true, 1000, 0, "m");
  form->setGaugePositionLarge(500);
  EXPECT_EQ(gauge->progress(), 500);
}

}  // namespace
