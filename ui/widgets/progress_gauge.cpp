#include "ui/widgets/progress_gauge.h"

#include <QPainter>
#include <algorithm>
#include <climits>

#include "core/failure.h"

namespace tamberlin::ui {
namespace {
const char* const kRangeFailure = "Value must be between %1 and %2";
const QColor kFillColour = QColor(0, 0, 128);  // navy
}  // namespace

ProgressGauge::ProgressGauge(QWidget* parent) : QWidget(parent) {}

void ProgressGauge::setMaxValue(int maximum) {
  if (maximum < 0) {
    throw Failure(QString(kRangeFailure).arg(1).arg(INT_MAX).toStdString());
  }
  const int before = percentDone();
  max_ = maximum;
  position_ = std::min(position_, max_);
  redrawIfPercentChanged(before);
}

void ProgressGauge::setProgress(int position) {
  const int clamped = std::clamp(position, 0, max_);
  if (clamped == position_) return;
  const int before = percentDone();
  position_ = clamped;
  redrawIfPercentChanged(before);
}

void ProgressGauge::addProgress(int step) {
  const long long next = static_cast<long long>(position_) + step;
  setProgress(static_cast<int>(std::clamp<long long>(next, 0, max_)));
}

int ProgressGauge::percentDone() const {
  if (max_ == 0) return 0;
  return static_cast<int>(100LL * position_ / max_);
}

void ProgressGauge::redrawIfPercentChanged(int before) {
  if (percentDone() == before) return;
  ++redraws_;
  repaint();
}

void ProgressGauge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect frame = rect().adjusted(0, 0, -1, -1);
  painter.fillRect(rect(), palette().brush(QPalette::Button));
  painter.setPen(palette().color(QPalette::Shadow));
  painter.drawRect(frame);
  const QRect inner = rect().adjusted(1, 1, -1, -1);
  const int pct = percentDone();
  const int filled = inner.width() * pct / 100;
  const QRect filledPart(inner.left(), inner.top(), filled, inner.height());
  const QRect emptyPart(inner.left() + filled, inner.top(), inner.width() - filled, inner.height());
  painter.fillRect(filledPart, kFillColour);
  // The text is drawn twice, each time clipped to one part, so it reads as the
  // inverse of whatever lies under it.
  const QString text = QStringLiteral("%1%").arg(pct);
  painter.setClipRect(filledPart);
  painter.setPen(Qt::white);
  painter.drawText(inner, Qt::AlignCenter, text);
  painter.setClipRect(emptyPart);
  painter.setPen(kFillColour);
  painter.drawText(inner, Qt::AlignCenter, text);
}

}  // namespace tamberlin::ui
