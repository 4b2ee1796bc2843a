#include "ui/widgets/progress_gauge.h"

#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionProgressBar>
#include <QStylePainter>
#include <algorithm>
#include <climits>

#include "core/failure.h"

namespace tamberlin::ui {
namespace {

const char* const kRangeFailure = "Value must be between %1 and %2";
const char* const kPercentFormat = "%p%";
const QColor kFillColour = QColor(0, 0, 128);  // navy
constexpr int kWholePercent = 100;
// Fusion draws the percentage twice, each part clipped to its side of the fill.
const char* const kTwoPartTextStyle = "Fusion";

}  // namespace

ProgressGauge::ProgressGauge(QWidget* parent) : QProgressBar(parent) {
  if (QStyle* twoPart = QStyleFactory::create(kTwoPartTextStyle)) {
    twoPart->setParent(this);
    setStyle(twoPart);
  }
  QPalette colours = palette();
  colours.setColor(QPalette::Highlight, kFillColour);
  colours.setColor(QPalette::HighlightedText, Qt::white);
  colours.setColor(QPalette::Text, kFillColour);
  setPalette(colours);
  setRange(0, kWholePercent);
  setValue(0);
  setFormat(kPercentFormat);
  setAlignment(Qt::AlignCenter);
  setTextVisible(true);
}

void ProgressGauge::setMaxValue(int maximum) {
  if (maximum < 0) {
    throw Failure(QString(kRangeFailure).arg(1).arg(INT_MAX).toStdString());
  }
  max_ = maximum;
  position_ = std::min(position_, max_);
  showPercent();
}

void ProgressGauge::setProgress(int position) {
  const int clamped = std::clamp(position, 0, max_);
  if (clamped == position_) return;
  position_ = clamped;
  showPercent();
}

void ProgressGauge::addProgress(int step) {
  const long long next = static_cast<long long>(position_) + step;
  setProgress(static_cast<int>(std::clamp<long long>(next, 0, max_)));
}

int ProgressGauge::percentDone() const {
  if (max_ == 0) return 0;
  return static_cast<int>(100LL * position_ / max_);
}

// QProgressBar repaints at once when its value changes the text it shows.
void ProgressGauge::showPercent() {
  const int percent = percentDone();
  if (percent == value()) return;
  ++redraws_;
  setValue(percent);
}

// Fusion's own groove and fill draw wide antialiased lines and rounded edges,
// about a millisecond a repaint, and a list command walks the gauge through a
// hundred percentages. The frame and the fill are plain rectangles; the style
// still writes the percentage over both parts.
void ProgressGauge::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionProgressBar option;
  initStyleOption(&option);
  const QRect inside = option.rect.adjusted(1, 1, -1, -1);
  painter.setPen(option.palette.color(QPalette::Dark));
  painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
  painter.fillRect(inside, option.palette.color(QPalette::Base));
  const int filled = inside.width() * value() / kWholePercent;
  painter.fillRect(QRect(inside.topLeft(), QSize(filled, inside.height())),
                   option.palette.color(QPalette::Highlight));
  painter.drawControl(QStyle::CE_ProgressBarLabel, option);
}

}  // namespace tamberlin::ui
