/*
 * Brings the window to its first usable state, gates each command and derives what the window
 * shows from the address list's counts. Construction runs in a fixed order: controls, then
 * actions, then preferences, whose last step sets the enabled state of those actions. From then on
 * commands go through runCommand, which reads state_.commandRunning but does not set it. Closing
 * consults the same flag. refreshStatus leaves its counts in state_, where entriesToVisit picks
 * them up.
 */
#include "ui/main_window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <exception>

#include "core/failure.h"
#include "core/scan_entry.h"
#include "core/startup.h"
#include "core/status.h"
#include "ui/dialogs/progress_window.h"
#include "ui/main_window/file_drop.h"
#include "ui/main_window/wait_state.h"
#include "ui/widgets/address_list_model.h"
#include "ui/widgets/address_list_view.h"
#include "ui/widgets/file_scan_list_model.h"
#include "ui/widgets/panel_status_bar.h"

namespace tamberlin::ui {
namespace {

const char* const kCloseQuestion = "Exit Now?";
constexpr QSize kDesignedSize(580, 400);

// An empty path is turned away first, because QDir takes it for the current directory, which would
// count as existing.
bool directoryExists(const std::string& path) {
  return !path.empty() && QDir(QString::fromStdString(path)).exists();
}

}  // namespace

// The dialogs, clipboard, help viewer and collations are held by reference and must outlive the
// window. The classic collation given to the controls holds only until the stored address forms
// are known.
MainWindow::MainWindow(MainWindowDeps deps, QWidget* parent)
    : QMainWindow(parent),
      dialogs_(deps.dialogs),
      clipboard_(deps.clipboard),
      helpViewer_(deps.helpViewer),
      classicCollation_(deps.classicCollation),
      modernCollation_(deps.modernCollation),
      scanOptions_(std::move(deps.scanOptions)),
      preferences_(deps.settings),
      controls_(buildWindowControls(*this, deps.classicCollation)) {
  setObjectName(QStringLiteral("mainWindow"));
  state_.startFolder = deps.startFolder;
  resize(kDesignedSize);
  buildCommands();
  connect(controls_.addressList, &WideListView::userSelectionChanged, this,
          &MainWindow::selectionChanged);
  new FileDrop(
      *this, [this] { return !state_.commandRunning; },
      [this](const QStringList& paths, std::string_view mark) { queueDropped(paths, mark); });
  applyStartupPreferences();
}

MainWindow::~MainWindow() = default;

// The preferences with their defaults written back, and empty lists.
void MainWindow::applyStartupPreferences() {
  state_.overflowFilesSaved = 0;
  try {
    preferences_.load();
  } catch (const std::exception& failure) {
    // The values read before the faulty one stay; the rest get their defaults below.
    reportFailure(failure.what());
  }
  const StartupDecisions decisions =
      decideStartup(preferences_, state_.startFolder.toStdString(), directoryExists);
  try {
    // Every default is stored from the first start on.
    preferences_.save();
  } catch (const std::exception& failure) {
    // A store that cannot be written still opens the window as it was left.
    state_.preferencesStored = false;
    reportFailure(failure.what());
  }
  state_.autosaveOverflow = decisions.autosaveOverflow;
  openMaximised_ = decisions.maximised;
  saveDialog_.initialDir = QString::fromStdString(decisions.saveDir);
  // A stored count of 0 or -3 becomes 1.
  controls_.addressList->setColumns(std::max(1, decisions.columns));
  controls_.addresses->setCollation(collationFor(addressFormsOf(preferences_)));
  clearLists();
  refreshStatus();
}

void MainWindow::clearLists() {
  controls_.addresses->clear();
  controls_.fileScanEntries->clear();
  refreshStatus();
}

void MainWindow::showAsDecided() {
  if (openMaximised_) {
    showMaximized();
    return;
  }
  resize(kDesignedSize);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(0, 0), kDesignedSize);
    // The available area leaves out taskbars. With 1920 by 1040 free from (0, 0) its centre is
    // (959, 519), and the window's corner lands on (670, 320).
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  showNormal();
}

// While another command runs, a refused one is dropped without a message and a row marked
// RefreshesStatus does only that; a row with any other mark runs its handler alongside.
void MainWindow::runCommand(const CommandRow& command) {
  if (state_.commandRunning) {
    if (command.whileScanning == WhileScanning::Refused) return;
    if (command.whileScanning == WhileScanning::RefreshesStatus) {
      refreshStatus();
      return;
    }
  }
  try {
    (this->*command.handler)();
  } catch (const std::exception& failure) {
    reportFailure(failure.what());
  }
}

void MainWindow::reportFailure(const std::string& message) {
  dialogs_.errorReport(this, QString::fromStdString(errorReportText(message)));
}

void MainWindow::refreshStatus() {
  const StatusView view =
      computeStatus(controls_.addresses->count(), controls_.addressList->selectedCount(),
                    state_.overflowFilesSaved);
  state_.entryCount = view.entryCount;
  state_.selectedCount = view.selectedCount;
  controls_.countsLine->setPanelText(QString::fromStdString(view.statusText));
  setWindowTitle(QString::fromStdString(view.caption));
  controls_.fileScanLabel->setPanelText(QString::fromStdString(view.fileScanLabel));
  // actions_ runs parallel to kCommands, so one index serves both. Rows without a group keep the
  // enabled state they have.
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    if (kCommands[i].group) actions_[i]->setEnabled(view.enabled(*kCommands[i].group));
  }
  for (std::size_t i = 0; i < kMenus.size(); ++i) {
    if (kMenus[i].group) menuActions_[i]->setEnabled(view.enabled(*kMenus[i].group));
  }
}

void MainWindow::selectionChanged() { refreshStatus(); }

// The result is built straight in the caller's variable, as WaitState cannot be copied. A caller
// that discards it ends the wait at once.
WaitState MainWindow::enterWaitState() {
  return WaitState(*controls_.toolbar, *controls_.progressWindow);
}

// With 100 entries at the last refresh and 120 now it answers 100; with 80 now, 80.
int MainWindow::entriesToVisit() const {
  return std::min(state_.entryCount, controls_.addresses->count());
}

QString MainWindow::askText(const char* caption, const char* prompt) {
  return dialogs_.inputBox(this, caption, prompt, QString()).value_or(QString());
}

const Collation& MainWindow::collationFor(AddressForms forms) const {
  return forms == AddressForms::Modern ? modernCollation_ : classicCollation_;
}

bool MainWindow::confirmClose() {
  // The running check comes first, so that even a confirmed exit cannot close the window under a
  // command.
  if (state_.commandRunning) return false;
  if (exitConfirmed_) return true;
  return dialogs_.confirm(this, kCloseQuestion);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!confirmClose()) {
    event->ignore();
    return;
  }
  event->accept();
  controls_.progressWindow->close();
  helpViewer_.quit(kHelpFile);
  QApplication::quit();
}

}  // namespace tamberlin::ui
