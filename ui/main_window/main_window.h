#pragma once
// The main window: its controls, the application state every command shares,
// the preference record, and one handler per command. The window keeps all of
// them to itself. Each command is one action made from its row in the command
// table, and every command is run through that row, which applies the busy rule;
// the handlers of each menu area live in commands/.
#include <QMainWindow>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/collation.h"
#include "core/export_writer.h"
#include "core/preferences.h"
#include "core/scanner.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/help_viewer.h"
#include "ui/main_window/command_table.h"
#include "ui/main_window/window_controls.h"
#include "ui/main_window/window_state.h"
#include "ui/widgets/list_selection.h"

class QAction;

namespace tamberlin::ui {

class WaitState;

// Everything the window needs from outside, made once by the program (or by a
// test) and handed in.
struct MainWindowDeps {
  SettingsStore& settings;
  platform::Dialogs& dialogs;
  platform::Clipboard& clipboard;
  platform::HelpViewer& helpViewer;
  // The address list's order and duplicate rule under each address forms, of
  // one locale; the list takes the one of the forms the last scan used.
  const Collation& classicCollation;
  const Collation& modernCollation;
  QString startFolder;  // the process's current directory at start
  // How a scan opens and reads files; tests hand in sources that fail on purpose.
  ScanOptions scanOptions = {};
};

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Builds the window and runs start-up: the preferences with their defaults
  // written back, both lists empty, the status refreshed. Not shown yet.
  explicit MainWindow(MainWindowDeps deps, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Shows the window maximised or at its designed size, centred, as start-up decided.
  void showAsDecided();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  static const std::array<CommandRow, kCommandCount> kCommands;
  // Named without a folder: help looks for it in the start-up directory.
  static constexpr const char* kHelpFile = "Tamberlin.hlp";

  // Start-up and shutdown.
  void applyStartupPreferences();
  void clearLists();
  // True when the window may close.
  bool confirmClose();

  // The actions, menus and toolbar, made from the command table.
  void buildCommands();
  // Runs a command by the busy rule, under the general error report.
  void runCommand(const CommandRow& command);
  // The general error report: shows the failure's text and lets the program go on.
  void reportFailure(const std::string& message);

  // The status line and the enabled state of the list commands, from the
  // address list's counts.
  void refreshStatus();

  WaitState enterWaitState();
  // The entries the list commands visit: the count as last refreshed, never
  // past the entries the list really holds.
  int entriesToVisit() const;
  // An input box answers the empty text when cancelled.
  QString askText(const char* caption, const char* prompt);
  const Collation& collationFor(AddressForms forms) const;
  // Appends the paths, each followed by `mark`, to the end of the file scan list.
  void queueFiles(const QStringList& paths, std::string_view mark);
  void pickFiles(const char* title, std::string_view mark);
  // Dropped files are queued at once; dropped folders are listed first, which
  // holds the window busy from the drop on.
  void queueDropped(const QStringList& paths, std::string_view mark);
  // Lists the files below the dropped folders off the window's thread, showing
  // the count found so far, and queues them in batches.
  void listDroppedFolders(const QStringList& paths, std::string_view mark);
  void appendInBatches(const QStringList& entries);
  // The save dialog set up for one kind of export; the chosen path in the file
  // system's own encoding, or nothing when cancelled.
  std::optional<std::string> askExportPath(ExportFormat format);
  // Builds the export of the entries (the selected ones only, or all), the gauge
  // advanced once per entry, then shows `saving` and writes the file.
  void writeExportFile(const std::string& path, ExportFormat format, bool selectedOnly,
                       const char* saving);
  void deleteSelectedEntries();
  // The selection commands walk the gauge over the entries to visit, from the
  // last to the first, calling `visit` (when given) with each entry's row.
  void walkFromTheEnd(const char* message, const std::function<void(int)>& visit = {});
  // Replaces the selection of the entries to visit by `runs` in one step; entries
  // beyond them (added since the counts were refreshed) keep their selection.
  void selectVisited(RowRuns runs);

  // Command handlers, named as their actions.
  void addFiles();
  void addRemoveFiles();
  void scanFiles();
  void clearFileScanList();
  void saveListAsText();
  void saveListAsWebPage();
  void saveSelectionAsText();
  void saveSelectionAsWebPage();
  void editPreferences();
  void exitProgram();
  void addAddress();
  void copySelection();
  void selectContaining();
  void deleteSelection();
  void selectNone();
  void invertSelection();
  void selectAll();
  void showHelpTopics();
  void showAbout();
  // The user changed the selection in the address list.
  void selectionChanged();

  platform::Dialogs& dialogs_;
  platform::Clipboard& clipboard_;
  platform::HelpViewer& helpViewer_;
  const Collation& classicCollation_;
  const Collation& modernCollation_;
  ScanOptions scanOptions_;
  Preferences preferences_;
  WindowState state_;
  WindowControls controls_;
  // The one save dialog: exports and overflow saving leave their settings in it.
  platform::FileDialogSetup saveDialog_;
  std::array<QAction*, kCommandCount> actions_{};
  std::array<QAction*, kMenus.size()> menuActions_{};
  bool openMaximised_ = false;
  bool exitConfirmed_ = false;
};

}  // namespace tamberlin::ui
