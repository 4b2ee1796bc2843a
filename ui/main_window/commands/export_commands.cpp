// Saving the whole list or the selection as delimited text or as a web page.
// The engine's export writer builds the file in memory while the gauge walks
// the list; the file is then written in one piece, and an existing file is
// replaced only once the new content is complete. Every road out of a command
// that got past its guard closes the progress window and leaves the wait state,
// also when the write fails and the failure goes on to the error report.
#include <QFile>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/text_list_file.h"
#include "ui/dialogs/progress_window.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/wait_state.h"
#include "ui/widgets/address_list_model.h"
#include "ui/widgets/address_list_view.h"
#include "ui/widgets/list_selection.h"
#include "ui/widgets/progress_gauge.h"
#include "ui/widgets/repaint_now.h"

namespace tamberlin::ui {
namespace {

const char* const kDelimitedTitle = "Save as Delimited Text Document?";
const char* const kDelimitedExtension = ".txt";
const char* const kDelimitedFilter = "text (*.txt)|*.txt";
const char* const kWebPageTitle = "Save as HMTL Document";
const char* const kWebPageExtension = ".htm";
const char* const kWebPageFilter = "HTML (*.htm)|*.htm";

const char* const kBuildingDelimitedList = "Building Delimited File...Please Wait";
const char* const kSavingDelimitedList = "Saving File....Please Wait";
const char* const kBuildingDelimitedSelection = "Building Delimited Text File...Please Wait";
const char* const kSavingDelimitedSelection = "Save Delimited File...Please Wait";
const char* const kBuildingWebPage = "Building Web Page...Please Wait";
const char* const kSavingWebPageList = "Saving HTML File...Please Wait";
const char* const kSavingWebPageSelection = "Saving HTML File..Please Wait";

}  // namespace

std::optional<std::string> MainWindow::askExportPath(ExportFormat format) {
  const bool webPage = format == ExportFormat::WebPage;
  saveDialog_.title = webPage ? kWebPageTitle : kDelimitedTitle;
  saveDialog_.fileName.clear();
  saveDialog_.initialDir = QString::fromStdString(preferences_.saveFolder);
  saveDialog_.defaultExt = webPage ? kWebPageExtension : kDelimitedExtension;
  saveDialog_.filter = webPage ? kWebPageFilter : kDelimitedFilter;
  const std::optional<QString> chosen = dialogs_.saveFile(this, saveDialog_);
  if (!chosen) return std::nullopt;
  return QFile::encodeName(*chosen).toStdString();
}

void MainWindow::writeExportFile(const std::string& path, ExportFormat format, bool selectedOnly,
                                 const char* saving) {
  ProgressWindow& progress = *controls_.progressWindow;
  const std::span<const std::string> entries =
      std::span(controls_.addresses->list().entries())
          .first(static_cast<std::size_t>(entriesToVisit()));
  std::vector<char> selected;
  EntryFilter wanted;
  if (selectedOnly) {
    selected = rowFlags(controls_.addressList->selectedRuns(), controls_.addresses->count());
    wanted = [&selected](std::size_t i) { return selected[i] != 0; };
  }
  ContentBuffer content;
  // The page is written for the forms the entries were harvested by.
  const ExportStyle style{format, preferences_.delimiter, preferences_.quoteStyle,
                          controls_.addresses->forms()};
  writeExport(entries, style, content, wanted, [&progress] { progress.gauge().addProgress(1); });
  progress.showProgress(false, 0, 0, saving);
  writeTextListContent(path, [&content](ContentWriter& out) { content.writeTo(out); });
}

void MainWindow::saveListAsText() {
  if (state_.entryCount <= 0) return;
  const std::optional<std::string> path = askExportPath(ExportFormat::DelimitedText);
  if (!path) return;
  const WaitState wait = enterWaitState();
  repaintNow(*this);
  controls_.progressWindow->show();
  controls_.progressWindow->showProgress(true, state_.entryCount, 0, kBuildingDelimitedList);
  writeExportFile(*path, ExportFormat::DelimitedText, false, kSavingDelimitedList);
}

void MainWindow::saveSelectionAsText() {
  if (state_.selectedCount <= 0) return;
  // The wait state covers the save dialog too.
  const WaitState wait = enterWaitState();
  const std::optional<std::string> path = askExportPath(ExportFormat::DelimitedText);
  if (!path) return;
  controls_.progressWindow->show();
  controls_.progressWindow->showProgress(true, state_.entryCount, 0, kBuildingDelimitedSelection);
  writeExportFile(*path, ExportFormat::DelimitedText, true, kSavingDelimitedSelection);
}

void MainWindow::saveListAsWebPage() {
  if (state_.entryCount <= 0) return;
  const std::optional<std::string> path = askExportPath(ExportFormat::WebPage);
  if (!path) return;
  repaintNow(*this);
  const WaitState wait = enterWaitState();
  controls_.progressWindow->show();
  controls_.progressWindow->showProgress(true, state_.entryCount, 0, kBuildingWebPage);
  writeExportFile(*path, ExportFormat::WebPage, false, kSavingWebPageList);
}

void MainWindow::saveSelectionAsWebPage() {
  if (state_.selectedCount <= 0) return;
  const std::optional<std::string> path = askExportPath(ExportFormat::WebPage);
  if (!path) return;
  // The page is shown building before the wait state begins.
  controls_.progressWindow->show();
  controls_.progressWindow->showProgress(true, state_.entryCount, 0, kBuildingWebPage);
  repaintNow(*this);
  const WaitState wait = enterWaitState();
  writeExportFile(*path, ExportFormat::WebPage, true, kSavingWebPageSelection);
}

}  // namespace tamberlin::ui
