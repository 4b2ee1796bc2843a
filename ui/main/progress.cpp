// The main window's side of the progress window: one call sets its whole content.
#include <QLabel>
#include <bit>
#include <climits>

#include "ui/Unit2/TForm2.h"
#include "ui/Unit2/TGauge.h"
#include "ui/main/TForm1.h"

void TForm1::showProgress(bool visible, int maximum, int position, const QString& message) {
  Form2->Gauge1->setVisible(visible);
  Form2->Gauge1->setMaxValue(maximum);
  Form2->Gauge1->setProgress(position);
  Form2->Label1->setText(message);
  Form2->Label1->adjustSize();
  Form2->repaintNow();
  gaugeShift_ = 0;
}

void TForm1::updateformLarge(bool visible, std::uint64_t maximum, std::uint64_t position,
                             const QString& message) {
  // The smallest shift that brings the maximum into the gauge's 32-bit range.
  const int bits = std::bit_width(maximum);
  const int shift = bits > 31 ? bits - 31 : 0;
  showProgress(visible, static_cast<int>(maximum >> shift),
               static_cast<int>(std::min(position, maximum) >> shift), message);
  gaugeShift_ = shift;
}

void TForm1::setGaugePositionLarge(std::uint64_t position) {
  const std::uint64_t scaled = position >> gaugeShift_;
  Form2->Gauge1->setProgress(scaled > INT_MAX ? INT_MAX : static_cast<int>(scaled));
}
