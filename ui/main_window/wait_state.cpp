/*
 * Ties the toolbar, the application-wide cursor and the progress window to one object's lifetime;
 * its destructor empties Qt's whole override cursor stack, whoever filled it.
 */
#include "ui/main_window/wait_state.h"

#include <QApplication>

#include "ui/dialogs/progress_window.h"

namespace tamberlin::ui {

WaitState::WaitState(QWidget& toolbar, ProgressWindow& progress)
    : toolbar_(toolbar), progress_(progress) {
  toolbar_.setEnabled(false);
  QApplication::setOverrideCursor(Qt::BusyCursor);
}

WaitState::~WaitState() {
  progress_.close();
  toolbar_.setEnabled(true);
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

}  // namespace tamberlin::ui
