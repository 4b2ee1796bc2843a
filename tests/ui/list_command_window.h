#pragma once
// A main window for the list commands: a fake clipboard, dialogs that note the
// wait state at every question, and a recorder of each phase the progress
// window shows (showProgress paints the message line at once) and of each gauge
// position it draws.
#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <memory>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "ui/Unit2/TForm2.h"
#include "ui/Unit2/TGauge.h"
#include "window_fixture.h"

class FakeClipboard : public Clipboard {
 public:
  std::vector<std::string> texts;
  void setText(const std::string& text) override { texts.push_back(text); }
};

inline bool inWaitState() { return QApplication::overrideCursor() != nullptr; }

class WaitNotingDialogs : public FakeDialogs {
 public:
  std::vector<bool> waitStateAtCall;

  bool confirm(QWidget* parent, const QString& text) override {
    note();
    return FakeDialogs::confirm(parent, text);
  }
  void message(QWidget* parent, const QString& text) override {
    note();
    FakeDialogs::message(parent, text);
  }
  void errorReport(QWidget* parent, const QString& text) override {
    note();
    FakeDialogs::errorReport(parent, text);
  }
  std::optional<QString> inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                                  const QString& defaultText) override {
    note();
    return FakeDialogs::inputBox(parent, caption, prompt, defaultText);
  }
  std::optional<QString> saveFile(QWidget* parent, const FileDialogSetup& setup) override {
    note();
    return FakeDialogs::saveFile(parent, setup);
  }

 private:
  void note() { waitStateAtCall.push_back(inWaitState()); }
};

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

  explicit ProgressRecorder(TForm2& window) : window_(window) {
    window.installEventFilter(this);
    window.Label1->installEventFilter(this);
    window.Gauge1->installEventFilter(this);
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
    const TGauge& gauge = *window_.Gauge1;
    if (watched == window_.Gauge1) {
      if (gaugePositions.empty() || gaugePositions.back() != gauge.progress()) {
        gaugePositions.push_back(gauge.progress());
      }
      return false;
    }
    // The message line is painted again with each gauge redraw: a new phase
    // is a new message or a new gauge setting.
    const ProgressPhase phase{window_.Label1->text(), !gauge.isHidden(), gauge.maxValue(),
                              gauge.progress(), inWaitState()};
    if (phases.empty() || phases.back().message != phase.message ||
        phases.back().gaugeShown != phase.gaugeShown || phases.back().maximum != phase.maximum) {
      phases.push_back(phase);
    }
    return false;
  }

 private:
  TForm2& window_;
  bool exposing_ = false;
};

class ListCommandWindow {
 public:
  QTemporaryDir startDir;
  FakeSettingsStore store;
  WaitNotingDialogs dialogs;
  FakeClipboard clipboard;
  tamberlin::Collation collation{""};
  std::unique_ptr<TForm1> form;
  std::unique_ptr<ProgressRecorder> progress;

  TForm1& open() {
    TForm1Deps deps{store, dialogs, collation, startDir.path()};
    deps.clipboard = &clipboard;
    form = std::make_unique<TForm1>(deps);
    form->show();
    progress = std::make_unique<ProgressRecorder>(*form->Form2);
    return *form;
  }

  // Fills the address list, selects the entries at `selected` and refreshes the status.
  void fill(const std::vector<std::string>& texts, const std::vector<int>& selected) {
    for (const std::string& text : texts) form->listbox1->addSorted(text);
    for (int index : selected) form->listbox1->setSelected(index, true);
    form->Displaystatus();
  }

  std::vector<int> selectedIndices() const {
    std::vector<int> found;
    for (int i = 0; i < form->listbox1->count(); ++i) {
      if (form->listbox1->isSelected(i)) found.push_back(i);
    }
    return found;
  }

  // After every command that got past its guard.
  bool settled() const {
    return !inWaitState() && form->Panel1->isEnabled() && !form->Form2->isVisible();
  }
};
