// The progress window as the X server holds it: grabbed from the server, not
// from the window's own buffer, while a command works without returning to the
// event loop, and after the user has closed it in the middle of a scan.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <QtTest/QTest>
#include <cmath>
#include <functional>
#include <optional>

#include "window_fixture.h"

namespace tamberlin::ui {
namespace {

constexpr int kEntries = 20000;
// Where the message line and the gauge stand in the window, as designed.
const QRect kMessageArea(9, 10, 180, 15);
const QRect kGaugeInner(9, 26, 244, 11);

// Grey levels: ink and navy below the one, the button face above the other.
constexpr int kDark = 110;
constexpr int kLight = 170;
// The gauge's frame is at least this much darker than the button face.
constexpr int kFrameContrast = 50;
// The percentage written over the bar lies within this distance of its middle.
constexpr int kTextHalfWidth = 20;

QImage onTheServer(QWidget& window) {
  return QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
}

int grey(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)); }

bool navy(const QImage& image, int x, int y) {
  const QColor colour = image.pixelColor(x, y);
  return colour.blue() > 90 && colour.red() < 60 && colour.green() < 60;
}

int darkPoints(const QImage& image, const QRect& area) {
  int dark = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) dark += grey(image, x, y) < kDark ? 1 : 0;
  }
  return dark;
}

// What the screen showed of the progress window just before the gauge was drawn
// at a given percentage, that is with everything painted before it.
class ScreenBeforeGaugeAt : public QObject {
 public:
  ScreenBeforeGaugeAt(ProgressWindow& window, int percent) : window_(window), percent_(percent) {
    window.gauge().installEventFilter(this);
  }
  std::optional<QImage> seen;
  bool windowVisible = false;

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen && window_.gauge().percentDone() == percent_) {
      windowVisible = window_.isVisible();
      seen = onTheServer(window_);
    }
    return false;
  }

 private:
  ProgressWindow& window_;
  int percent_;
};

// The message, dark on the button face, and the gauge: its frame, its bar
// filled in navy as far as `filledPercent` reaches and light beyond, and the
// percentage written in the bar's middle.
void expectShownOnScreen(const QImage& image, int filledPercent) {
  ASSERT_GE(image.width(), kGaugeInner.right() + 2);
  ASSERT_GE(image.height(), kGaugeInner.bottom() + 2);
  const int face = grey(image, 3, 3);
  EXPECT_GT(face, kLight) << "no button face around the message";
  EXPECT_GT(darkPoints(image, kMessageArea), 20) << "no message";
  const int y = kGaugeInner.center().y();
  EXPECT_LT(grey(image, kGaugeInner.left() - 1, y), face - kFrameContrast) << "no frame";
  const int filledTo = kGaugeInner.left() + kGaugeInner.width() * filledPercent / 100;
  const int middle = kGaugeInner.center().x();
  int wrong = 0;
  int written = 0;
  for (int x = kGaugeInner.left(); x <= kGaugeInner.right(); ++x) {
    if (std::abs(x - middle) < kTextHalfWidth) {
      written += navy(image, x, y) || grey(image, x, y) > kLight ? 0 : 1;
      written += navy(image, x, y) && x >= filledTo ? 1 : 0;
      continue;
    }
    if (std::abs(x - filledTo) <= 1) continue;  // the edge may be blended
    const bool filled = x < filledTo;
    wrong += filled ? !navy(image, x, y) : grey(image, x, y) <= kLight;
  }
  EXPECT_EQ(wrong, 0) << "the bar is not " << filledPercent << "% filled";
  EXPECT_GT(written, 0) << "no percentage";
}

// Select All on a list long enough to be seen: the window appears with its
// message and gauge, and the gauge climbs on the screen.
TEST(ProgressOnScreen, ListCommandShowsMessageAndGaugeOnTheScreen) {
  WindowFixture window;
  window.open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.window()));
  window.fill(numberedList(0, kEntries));
  ScreenBeforeGaugeAt first(window.progressWindow(), 1);
  ScreenBeforeGaugeAt half(window.progressWindow(), 51);
  window.trigger("selectAll");
  ASSERT_TRUE(first.seen && half.seen);
  EXPECT_TRUE(first.windowVisible);
  expectShownOnScreen(*first.seen, 0);
  expectShownOnScreen(*half.seen, 50);
  EXPECT_EQ(window.shownSelected(), kEntries);
  EXPECT_TRUE(window.settled());
}

// Each time the progress window was shown or hidden, in order.
class ShownAndHidden : public QObject {
 public:
  explicit ShownAndHidden(QWidget& window) { window.installEventFilter(this); }
  QStringList seen;

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) seen << "shown";
    if (event->type() == QEvent::Hide) seen << "hidden";
    return false;
  }
};

// Closed by the user in the middle of a scan, the window stays closed while the
// scan goes on, and the next command that shows it brings it back, painted.
TEST(ProgressOnScreen, ClosedDuringAScanComesBackAtTheNextCommand) {
  WindowFixture window;
  window.open();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.window()));
  const QString first = window.file("first.txt", numberedAddresses(0, kEntries / 2));
  const QString second = window.file("second.txt", numberedAddresses(kEntries / 2, kEntries));
  ProgressWindow& progress = window.progressWindow();
  ShownAndHidden shownAndHidden(progress);
  bool shownBeforeClosing = false;
  bool closed = false;
  std::optional<bool> shownAtTheSecondFile;
  // Files are opened on the scan's thread; the window is worked on its own.
  window.opener = [&](const std::string& path) {
    onWindowThread(window.window(), [&] {
      if (path == first.toStdString()) {
        // The user closes the window once it is there to be seen: the close
        // the window system hands Qt when its close box is clicked.
        shownBeforeClosing = QTest::qWaitForWindowExposed(&progress);
        closed = progress.windowHandle()->close();
      } else {
        shownAtTheSecondFile = progress.isVisible();
      }
    });
    return openFileForScan(path);
  };
  window.add({first, second});
  window.scan();
  EXPECT_TRUE(shownBeforeClosing);
  EXPECT_TRUE(closed);
  EXPECT_EQ(shownAtTheSecondFile, false);
  // Shown once by the scan and hidden by the user's close: nothing showed it again.
  EXPECT_EQ(shownAndHidden.seen, QStringList({"shown", "hidden"}));
  EXPECT_EQ(window.fileScanEntries(), QStringList({first + " + Plus  - Scan Completed",
                                                   second + " + Plus  - Scan Completed"}));
  EXPECT_EQ(window.addressList().count(), kEntries);
  EXPECT_TRUE(window.settled());

  ScreenBeforeGaugeAt back(progress, 1);
  window.trigger("selectAll");
  ASSERT_TRUE(back.seen);
  EXPECT_TRUE(back.windowVisible);
  expectShownOnScreen(*back.seen, 0);
  EXPECT_TRUE(window.settled());
}

}  // namespace
}  // namespace tamberlin::ui
