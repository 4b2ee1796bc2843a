#pragma once
// The progress gauge: Qt's progress bar filled from the left with the whole
// percentage done written over it, the text inverse over the filled part. The
// bar itself runs from 0 to 100 and is set only when that percentage changes,
// so it redraws at once, and only then, while its callers work without
// returning to the event loop. Positions and maximum are the callers' counts.
#include <QProgressBar>

namespace tamberlin::ui {

class ProgressGauge : public QProgressBar {
  Q_OBJECT

 public:
  explicit ProgressGauge(QWidget* parent = nullptr);

  int minValue() const { return 0; }
  int maxValue() const { return max_; }
  // A negative maximum is refused with "Value must be between 1 and 2147483647".
  void setMaxValue(int maximum);
  int progress() const { return position_; }
  // Clamped into 0 to the maximum.
  void setProgress(int position);
  void addProgress(int step);
  int percentDone() const;
  // How often the gauge asked for an immediate redraw; lets tests see the rule.
  int redrawCount() const { return redraws_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void showPercent();

  int max_ = 100;
  int position_ = 0;
  int redraws_ = 0;
};

}  // namespace tamberlin::ui
