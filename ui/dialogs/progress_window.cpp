#include "ui/dialogs/progress_window.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <bit>
#include <chrono>
#include <climits>

#include "ui/widgets/progress_gauge.h"
#include "ui/widgets/repaint_now.h"

namespace tamberlin::ui {
namespace {

const char* const kCaption = "Tamberlin";
constexpr QSize kClientSize(262, 43);
// The message line stands 10 pixels from the top and one further in than the
// gauge below it, which fills the width but for 8 pixels each side.
constexpr QMargins kMargins(8, 10, 8, 5);
constexpr int kMessageIndent = 1;
constexpr int kMessageHeight = 15;
constexpr int kGaugeHeight = 13;
// A window system that takes longer to show the window gets its content at the
// next paint instead.
constexpr std::chrono::milliseconds kLongestExposureWait(500);

}  // namespace

ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::MSWindowsFixedSizeDialogHint),
      message_(new QLabel(this)),
      gauge_(new ProgressGauge(this)) {
  setObjectName(QStringLiteral("progressWindow"));
  setWindowTitle(kCaption);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(kClientSize);

  message_->setObjectName(QStringLiteral("message"));
  message_->setContentsMargins(kMessageIndent, 0, 0, 0);
  message_->setFixedHeight(kMessageHeight);
  message_->setAttribute(Qt::WA_TransparentForMouseEvents);
  gauge_->setObjectName(QStringLiteral("gauge"));
  gauge_->setFixedHeight(kGaugeHeight);
  gauge_->setAttribute(Qt::WA_TransparentForMouseEvents);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kMargins);
  column->setSpacing(0);
  column->addWidget(message_);
  column->addWidget(gauge_);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

void ProgressWindow::showProgress(bool gaugeVisible, int maximum, int position,
                                  const QString& message) {
  gauge_->setVisible(gaugeVisible);
  gauge_->setMaxValue(maximum);
  gauge_->setProgress(position);
  message_->setText(message);
  gaugeShift_ = 0;
  waitUntilOnScreen();
  repaintNow(*this);
}

// Until the window system has exposed a window just shown, nothing painted in it
// reaches the screen, and its callers do not return to the event loop while they
// work: the exposure is waited for here, with no user input let through, for a
// moment at most.
void ProgressWindow::waitUntilOnScreen() {
  const QWindow* window = windowHandle();
  if (!isVisible() || window == nullptr || window->isExposed()) return;
  QTimer givingUp;
  givingUp.setSingleShot(true);
  givingUp.start(kLongestExposureWait);
  while (!window->isExposed() && givingUp.isActive()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::WaitForMoreEvents);
  }
}

void ProgressWindow::showLargeProgress(bool gaugeVisible, std::uint64_t maximum,
                                       std::uint64_t position, const QString& message) {
  // The smallest shift that brings the maximum into the gauge's 32-bit range.
  const int bits = std::bit_width(maximum);
  const int shift = bits > 31 ? bits - 31 : 0;
  showProgress(gaugeVisible, static_cast<int>(maximum >> shift),
               static_cast<int>(std::min(position, maximum) >> shift), message);
  gaugeShift_ = shift;
}

void ProgressWindow::setLargeGaugePosition(std::uint64_t position) {
  const std::uint64_t scaled = position >> gaugeShift_;
  gauge_->setProgress(scaled > INT_MAX ? INT_MAX : static_cast<int>(scaled));
}

}  // namespace tamberlin::ui
