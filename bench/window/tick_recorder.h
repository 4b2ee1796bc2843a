#pragma once
// A timer meant to fire every few milliseconds on the window's thread, noting
// when it does: the gaps between the instants are how long the window went
// without handling its events.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <vector>

namespace tamberlin::bench {

class TickRecorder {
 public:
  // `clock` is started by start(); others may read it for instants of their own.
  TickRecorder(QElapsedTimer& clock, int periodMs) : clock_(clock), periodMs_(periodMs) {
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout,
                     [this] { ticks_.push_back(clock_.nsecsElapsed()); });
  }

  void start() {
    timer_.start(periodMs_);
    clock_.start();
    ticks_.push_back(0);
  }
  // Notes the last instant and returns it, in nanoseconds since start().
  long long stop() {
    ticks_.push_back(clock_.nsecsElapsed());
    timer_.stop();
    return ticks_.back();
  }

  // Starting with 0 and ending with the instant of stop().
  const std::vector<long long>& ticks() const { return ticks_; }

 private:
  QElapsedTimer& clock_;
  int periodMs_;
  QTimer timer_;
  std::vector<long long> ticks_;
};

}  // namespace tamberlin::bench
