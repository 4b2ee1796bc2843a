#pragma once
// Recorders of what the progress window showed: each phase (message, gauge and
// wait state, as painted) and each gauge position drawn, or only the messages.
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <vector>

#include "fake_dialogs.h"
#include "ui/dialogs/progress_window.h"
#include "ui/widgets/progress_gauge.h"

namespace tamberlin::ui {

struct ProgressPhase {
  QString message;
  bool gaugeShown;
  int maximum;
  int position;
  bool waitState;
  bool operator==(const ProgressPhase&) const = default;
};

class ProgressRecorder : public QObject {
 public:
  std::vector<ProgressPhase> phases;
  std::vector<int> gaugePositions;

  explicit ProgressRecorder(ProgressWindow& window)
      : window_(window),
        message_(*window.findChild<QLabel*>(QStringLiteral("message"))),
        gauge_(window.gauge()) {
    window.installEventFilter(this);
    message_.installEventFilter(this);
    gauge_.installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // A window shown offscreen is exposed only through the event loop, and only
    // an exposed window paints at once; the paint of the exposure itself still
    // shows the previous command's phase and is not noted.
    if (watched == &window_ && event->type() == QEvent::ShowToParent) {
      exposing_ = true;
      QCoreApplication::processEvents();
      exposing_ = false;
      return false;
    }
    if (exposing_ || event->type() != QEvent::Paint) return false;
    if (watched == &gauge_) {
      if (gaugePositions.empty() || gaugePositions.back() != gauge_.progress()) {
        gaugePositions.push_back(gauge_.progress());
      }
      return false;
    }
    // The message line is painted again with each gauge redraw: a new phase
    // is a new message or a new gauge setting.
    const ProgressPhase phase{message_.text(), !gauge_.isHidden(), gauge_.maxValue(),
                              gauge_.progress(), inWaitState()};
    if (phases.empty() || phases.back().message != phase.message ||
        phases.back().gaugeShown != phase.gaugeShown || phases.back().maximum != phase.maximum) {
      phases.push_back(phase);
    }
    return false;
  }

 private:
  ProgressWindow& window_;
  QLabel& message_;
  ProgressGauge& gauge_;
  bool exposing_ = false;
};

// Every text the progress window's message line painted, without repeats in a row.
class MessageRecorder : public QObject {
 public:
  explicit MessageRecorder(QLabel& label) : label_(label) { label.installEventFilter(this); }
  std::vector<QString> messages;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &label_ && event->type() == QEvent::Paint &&
        (messages.empty() || messages.back() != label_.text())) {
      messages.push_back(label_.text());
    }
    return false;
  }

 private:
  QLabel& label_;
};

}  // namespace tamberlin::ui
