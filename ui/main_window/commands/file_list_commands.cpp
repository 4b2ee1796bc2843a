// The file scan list commands: add files, remove files, clear the list.
#include <QFile>

#include "core/scan_entry.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/wait_state.h"
#include "ui/widgets/file_scan_list_model.h"

namespace tamberlin::ui {
namespace {

const char* const kAddFilesTitle = "Select Files to Add Addresses From";
const char* const kRemoveFilesTitle = "Select Files to Remove Addresses From";
const char* const kOpenFilter =
    "Text files (*.TXT)|*.TXT|HTML files (*.HTM)|*.HTM|All Files (*.*)|*.*|";
constexpr int kAllFilesFilter = 3;

}  // namespace

// The open dialog starts in the preferred open folder every time; the folder of
// the last choice is not remembered.
void MainWindow::pickFiles(const char* title, std::string_view mark) {
  platform::FileDialogSetup setup;
  setup.initialDir = QFile::decodeName(QByteArray::fromStdString(preferences_.openFolder));
  setup.title = QString::fromLatin1(title);
  setup.filter = QString::fromLatin1(kOpenFilter);
  setup.selectedFilter = kAllFilesFilter;
  if (const std::optional<QStringList> chosen = dialogs_.openFiles(this, setup)) {
    queueFiles(*chosen, mark);
  }
}

void MainWindow::queueFiles(const QStringList& paths, std::string_view mark) {
  const QString markText = QString::fromLatin1(mark.data(), static_cast<qsizetype>(mark.size()));
  QStringList entries = paths;
  for (QString& entry : entries) entry += markText;
  controls_.fileScanEntries->append(entries);
}

void MainWindow::addFiles() {
  const WaitState wait = enterWaitState();
  pickFiles(kAddFilesTitle, kAddMark);
}

// Unlike Add Files, the toolbar stays enabled and the cursor normal meanwhile.
void MainWindow::addRemoveFiles() { pickFiles(kRemoveFilesTitle, kRemoveMark); }

void MainWindow::clearFileScanList() { controls_.fileScanEntries->clear(); }

}  // namespace tamberlin::ui
