#pragma once
// The small always-on-top progress window: a message line and a gauge. It takes
// no input and blocks nothing; closing it only hides it. Its content reaches the
// screen at once, as its callers do not return to the event loop while they work.
#include <QWidget>
#include <cstdint>

class QLabel;

namespace tamberlin::ui {

class ProgressGauge;

class ProgressWindow : public QWidget {
  Q_OBJECT

 public:
  explicit ProgressWindow(QWidget* parent = nullptr);

  // Sets the whole content, gauge shown or hidden with its maximum and position,
  // and the message, and paints it. A negative maximum throws Failure "Value
  // must be between 1 and 2147483647", leaving maximum and message as they were.
  void showProgress(bool gaugeVisible, int maximum, int position, const QString& message);
  // The same for counts beyond 32 bits (files of 2 GiB and more): both numbers
  // are scaled by one shift so the percentage stays right.
  void showLargeProgress(bool gaugeVisible, std::uint64_t maximum, std::uint64_t position,
                         const QString& message);
  // A position on the scale of the last showLargeProgress.
  void setLargeGaugePosition(std::uint64_t position);

  // The callers advance the gauge themselves while they walk their entries.
  ProgressGauge& gauge() { return *gauge_; }

 private:
  void waitUntilOnScreen();

  QLabel* message_;
  ProgressGauge* gauge_;
  int gaugeShift_ = 0;
};

}  // namespace tamberlin::ui
