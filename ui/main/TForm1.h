#pragma once
// The main window: its controls, the application state every command shares, the
// preference record, and one handler per command. The handlers of each area live
// in their own file; the command table binds them to menus, shortcuts and the
// toolbar.
#include <QHash>
#include <QMainWindow>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

#include "core/collation.h"
#include "core/preferences.h"
#include "core/scanner.h"
#include "platform/dialogs.h"
#include "platform/help_viewer.h"

class Clipboard;
class QFrame;
class QSplitter;
class TForm2;
class TListBoxHorz;
class TListBoxTabs;
class TStatusBar;

// Everything the window needs from outside, handed in so tests hand in fakes.
struct TForm1Deps {
  tamberlin::SettingsStore& settings;
  Dialogs& dialogs;
  const tamberlin::Collation& collation;
  QString startDirectory;  // the process's current directory at start
  QString helpFile = QStringLiteral("Tamberlin.hlp");
  // Where help requests go; the program's own help window when none is handed in.
  HelpViewer* helpViewer = nullptr;
  // The clipboard Copy writes to; the system clipboard when none is handed in.
  Clipboard* clipboard = nullptr;
};

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  using Handler = void (TForm1::*)();

  // Builds the window and runs start-up (FormCreate), then creates the hidden
  // progress window. The window is not shown yet: see showAsDecided.
  explicit TForm1(TForm1Deps deps, QWidget* parent = nullptr);
  ~TForm1() override;

  // Shows the window maximised or at its designed size, centred, as start-up decided.
  void showAsDecided();

  Dialogs& dialogs() { return dialogs_; }
  Clipboard& clipboard() { return *clipboard_; }
  HelpViewer& helpViewer();
  tamberlin::SettingsStore& settings() { return settings_; }

  // Runs a command handler under the general error report.
  void runCommand(Handler handler);
  void runGuarded(const std::function<void()>& work);
  // The general error report: shows the failure's text and lets the program go on.
  void reportFailure(const std::string& message);

  // Controls, by their designed names.
  QFrame* Panel1 = nullptr;
  TStatusBar* StatusBar1 = nullptr;
  TListBoxTabs* listbox1 = nullptr;
  TStatusBar* StatusBar2 = nullptr;
  QSplitter* Splitter1 = nullptr;
  TListBoxHorz* ListBox5 = nullptr;
  TStatusBar* StatusBar = nullptr;
  QStringList ListBox3;  // scratch list of the file picking
  QStringList ListBox2;  // scratch list of the web page export
  TForm2* Form2 = nullptr;
  FileDialogSetup OpenDialog1;
  FileDialogSetup SaveDialog1;
  // How a scan opens and reads files; tests hand in sources that fail on purpose.
  tamberlin::ScanOptions scanOptions;

  // Application state.
  bool busy = false;
  std::int32_t overflowFilesSaved = 0;
  bool autosaveOverflow = false;
  QString startFolder;
  std::int32_t entryCount = 0;
  std::int32_t selectedCount = 0;
  QString helpFile;
  tamberlin::Preferences pref;
  bool maximised = false;

  // Shared operations.
  void beginWait();
  void endWait();
  void repaintNow();
  void New2Click();
  void Displaystatus();
  void showProgress(bool visible, int maximum, int position, const QString& message);
  // For counts beyond 32 bits (files of 2 GiB and more): both numbers are scaled
  // by the same shift so the percentage stays right.
  void updateformLarge(bool visible, std::uint64_t maximum, std::uint64_t position,
                       const QString& message);
  void setGaugePositionLarge(std::uint64_t position);
  // Appends the paths, each followed by `mark`, to the end of the file scan list.
  void queueFiles(const QStringList& paths, std::string_view mark);

  // A menu item, shortcut or toolbar button by its designed name (nullptr if none).
  QObject* control(const QString& name) const;
  void registerControl(const QString& name, QObject* control);

  // Command handlers (file per area).
  void listbox1Click();
  void Exit1Click();
  void SelectFiles1Click();
  void RemoveFrom1Click();
  void ClearScanHistory1Click();
  void scan1Click();
  void AddaEntry1Click();
  void Copy1Click();
  void FindDialog1Find();
  void Delete1Click();
  void ClearSelection1Click();
  void InvertSelection1Click();
  void SelectAll1Click();
  void DelimitedText1Click();
  void Saveasdelimited();
  void DelimitedText2Click();
  void HTML1Click();
  void WebPage1Click();
  void HelpTopics1Click();
  void About1Click();
  void Preferences1Click();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void buildControls(const tamberlin::Collation& collation);
  void FormCreate();
  // True when the window may close.
  bool FormClose();

  tamberlin::SettingsStore& settings_;
  Dialogs& dialogs_;
  std::unique_ptr<Clipboard> systemClipboard_;
  Clipboard* clipboard_;
  HelpViewer* helpViewer_;  // made on the first request when none was handed in
  std::unique_ptr<HelpViewer> ownedHelpViewer_;
  QHash<QString, QObject*> controls_;
  int gaugeShift_ = 0;
  bool exitConfirmed_ = false;
};
