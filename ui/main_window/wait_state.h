#pragma once
// The wait state for as long as a command holds it: the toolbar stops reacting
// to the mouse (the menus stay usable) and the cursor shows work going on in the
// background. However the command ends, a failure on its way to the error report
// included, the end hides the progress window, enables the toolbar and brings
// the normal cursor back. Wait states do not nest: the first to end leaves it.
class QWidget;

namespace tamberlin::ui {

class ProgressWindow;

class WaitState {
 public:
  WaitState(QWidget& toolbar, ProgressWindow& progress);
  ~WaitState();
  WaitState(const WaitState&) = delete;
  WaitState& operator=(const WaitState&) = delete;

 private:
  QWidget& toolbar_;
  ProgressWindow& progress_;
};

}  // namespace tamberlin::ui
