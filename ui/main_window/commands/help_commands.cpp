// Help Topics and About run at any time, also during a scan run.
#include <QDir>

#include "ui/dialogs/about_dialog.h"
#include "ui/main_window/main_window.h"

namespace tamberlin::ui {
namespace {

const char* const kApplicationTitle = "Tamberlin";

}  // namespace

void MainWindow::showHelpTopics() {
  // The file is named without a folder: it is looked for in the start-up
  // directory, whatever folder the preferences dialog left current.
  QDir::setCurrent(state_.startFolder);
  helpViewer_.showContents(kHelpFile);
}

void MainWindow::showAbout() {
  AboutDialog box(QString::fromLatin1(kApplicationTitle));
  box.exec();
}

}  // namespace tamberlin::ui
