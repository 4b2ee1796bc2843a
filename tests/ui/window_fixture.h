#pragma once
// The one fixture every window test builds its main window with: a settings
// store, dialogs, clipboard and help viewer that a test scripts and reads, a
// folder for fixture files, and a record of what the scanner opened. Tests work
// the window as its user does: through its actions, found by name, and through
// its controls, found by name, and what they show.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/collation.h"
#include "core/failure.h"
#include "core/scanner.h"
#include "core/settings_store.h"
#include "fake_dialogs.h"
#include "fake_help_viewer.h"
#include "platform/clipboard.h"
#include "ui/dialogs/preferences_dialog.h"
#include "ui/dialogs/progress_window.h"
#include "ui/main_window/main_window.h"
#include "ui/widgets/address_list_model.h"
#include "ui/widgets/address_list_view.h"
#include "ui/widgets/file_scan_list_model.h"
#include "ui/widgets/panel_status_bar.h"
#include "ui/widgets/progress_gauge.h"
#include "ui/widgets/wide_list_view.h"

namespace tamberlin::ui {

// The settings store as a map of value name to stored value, for one section,
// recording every write in order. A read-only store refuses every write.
class FakeSettingsStore : public SettingsStore {
 public:
  std::map<std::string, StoredValue> values;
  std::vector<std::pair<std::string, std::string>> writes;
  bool readOnly = false;

  void openVendorKey(const std::string&) override {}
  StoredValue readValue(const std::string&, const std::string&, const std::string& name) override {
    const auto found = values.find(name);
    return found == values.end() ? StoredValue{} : found->second;
  }
  void writeValue(const std::string&, const std::string&, const std::string& name,
                  const std::string& text) override {
    if (readOnly) throw Failure(storeMessage(kFailedToSetData, name));
    writes.emplace_back(name, text);
    values[name] = {StoredValue::Kind::Text, text};
  }

  void set(const std::string& name, const std::string& text) {
    values[name] = {StoredValue::Kind::Text, text};
  }
  std::string text(const std::string& name) const {
    const auto found = values.find(name);
    return found == values.end() ? std::string("<missing>") : found->second.text;
  }
};

class FakeClipboard : public platform::Clipboard {
 public:
  // As UTF-8.
  std::vector<std::string> texts;
  void setText(const QString& text) override { texts.push_back(text.toStdString()); }
};

// Runs `work` on the window's thread and waits for it: the scan run's file
// openers and byte sources are called on the run's own thread or its workers,
// and a test that looks at the window from there must do so where the window
// lives.
inline void onWindowThread(QObject& window, const std::function<void()>& work) {
  if (QThread::currentThread() == window.thread()) {
    work();
  } else {
    QMetaObject::invokeMethod(&window, work, Qt::BlockingQueuedConnection);
  }
}

// Waits, off the window's thread, until `shown` holds on the window's thread:
// the scan draws what it changed at most every few tens of milliseconds, never
// at once. False when it does not hold within two seconds.
inline bool waitUntilShown(QObject& window, const std::function<bool()>& shown) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    bool holds = false;
    onWindowThread(window, [&] { holds = shown(); });
    if (holds) return true;
    if (clock.elapsed() > 2000) return false;
    QThread::msleep(2);
  }
}

// A child of `parent` by its name and class; a missing one fails the test.
template <typename Child>
Child& childNamed(const QObject& parent, const char* name) {
  Child* found = parent.findChild<Child*>(QString::fromLatin1(name));
  if (found == nullptr) {
    ADD_FAILURE() << "no " << name;
    throw std::logic_error(name);
  }
  return *found;
}

// Runs `command` and, once it has a modal dialog of type D up and active, `work`
// on it from inside the dialog's own loop; `work` must close the dialog.
template <typename D>
void whileModal(const std::function<void()>& command, const std::function<void(D&)>& work) {
  QObject whileRunning;  // a timer left over when no dialog opened dies with it
  QTimer::singleShot(0, &whileRunning, [&] {
    auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    static_cast<void>(QTest::qWaitForWindowActive(dialog));
    work(*dialog);
  });
  command();
}

// The counts the status line shows.
struct ShownCounts {
  int entries = -1;
  int selected = -1;
  int filesSaved = -1;
  bool operator==(const ShownCounts&) const = default;
};

class WindowFixture {
 public:
  QTemporaryDir startDir;
  QTemporaryDir files;
  FakeSettingsStore store;
  FakeDialogs dialogs;
  FakeClipboard clipboard;
  FakeHelpViewer help;
  Collation collation{""};
  Collation modernCollation{"", AddressForms::Modern};
  // Every path the default opener opened, in order; written on the run's
  // threads one open at a time, read once the Scan command has returned.
  std::vector<std::string> opened;
  // How the scanner opens files, called on the run's thread.
  FileOpener opener = [this](const std::string& path) {
    opened.push_back(path);
    return openFileForScan(path);
  };
  // The scanner's read size, also the size of the parts a big file is read in.
  std::size_t readSize = kDefaultReadSize;

  WindowFixture() : savedDir_(QDir::currentPath()) {}
  ~WindowFixture() { QDir::setCurrent(savedDir_); }

  // Starts the program in the start-up directory over the store as the test
  // left it, and shows the window; what start-up wrote is forgotten.
  MainWindow& open(platform::HelpViewer* viewer = nullptr) {
    QDir::setCurrent(startDir.path());
    MainWindowDeps deps{store,     dialogs,         clipboard,      viewer ? *viewer : help,
                        collation, modernCollation, startDir.path()};
    deps.scanOptions.readSize = readSize;
    deps.scanOptions.opener = [this](const std::string& path) {
      if (path == busyFile_.toStdString() && whileBusy_) onWindowThread(*window_, whileBusy_);
      return opener(path);
    };
    window_ = std::make_unique<MainWindow>(deps);
    window_->show();
    store.writes.clear();
    return *window_;
  }

  MainWindow& window() { return *window_; }
  // Makes the window the active one, as keyboard shortcuts need.
  void activate() {
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  QAction& action(const char* name) { return childNamed<QAction>(*window_, name); }
  // As the user would: a disabled action does nothing.
  void trigger(const char* name) { action(name).trigger(); }
  // Runs the command as its action would even while the action is disabled, as
  // the commands keep guards of their own.
  void runHandler(const char* name) { emit action(name).triggered(false); }
  bool enabled(const char* name) { return action(name).isEnabled(); }

  AddressListView& addressList() { return childNamed<AddressListView>(*window_, "addressList"); }
  AddressListModel& addressModel() { return childNamed<AddressListModel>(*window_, "addresses"); }
  WideListView& fileScanList() { return childNamed<WideListView>(*window_, "fileScanList"); }
  FileScanListModel& fileScanModel() {
    return childNamed<FileScanListModel>(*window_, "fileScanEntries");
  }
  QWidget& toolbar() { return childNamed<QWidget>(*window_, "toolbar"); }
  ProgressWindow& progressWindow() {
    return childNamed<ProgressWindow>(*window_, "progressWindow");
  }
  QLabel& progressMessage() { return childNamed<QLabel>(progressWindow(), "message"); }
  ProgressGauge& gauge() { return childNamed<ProgressGauge>(progressWindow(), "gauge"); }
  QString barText(const char* name) {
    return childNamed<PanelStatusBar>(*window_, name).panelText();
  }
  QString countsLine() { return barText("countsLine"); }

  ShownCounts shownCounts() {
    static const QRegularExpression pattern(
        "^Addresses Displayed: (-?\\d+)   Selected: (-?\\d+)   Files Saved:  (-?\\d+)$");
    const QRegularExpressionMatch match = pattern.match(countsLine());
    if (!match.hasMatch()) {
      ADD_FAILURE() << "counts line " << countsLine().toStdString();
      return {};
    }
    return {match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
  }
  int shownEntries() { return shownCounts().entries; }
  int shownSelected() { return shownCounts().selected; }

  // Fills the address list directly, selects the entries at `selected` and
  // refreshes the status as a click in the list would.
  void fill(const std::vector<std::string>& texts, const std::vector<int>& selected = {}) {
    for (const std::string& text : texts) addressModel().addSorted(text);
    for (int index : selected) addressList().setSelected(index, true);
    refresh();
  }
  void refresh() { emit addressList().userSelectionChanged(); }

  std::vector<int> selectedIndices() {
    std::vector<int> found;
    for (int i = 0; i < addressModel().count(); ++i) {
      if (addressList().isSelected(i)) found.push_back(i);
    }
    return found;
  }
  std::vector<std::string> addresses() { return addressModel().list().entries(); }
  QStringList fileScanEntries() {
    QStringList entries;
    for (int i = 0; i < fileScanModel().count(); ++i) entries << fileScanModel().entry(i);
    return entries;
  }

  // After every command that got past its guard.
  bool settled() {
    return !inWaitState() && toolbar().isEnabled() && !progressWindow().isVisible();
  }

  // Writes a fixture file and answers its full path.
  QString file(const QString& name, const std::string& content) const {
    const QString path = files.filePath(name);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly)) ADD_FAILURE() << "cannot write " << path.toStdString();
    out.write(content.data(), static_cast<qint64>(content.size()));
    return path;
  }

  // Queues files as Add Files or Remove Files would, through the dialog.
  void add(const QStringList& paths) {
    dialogs.openAnswers.push_back(paths);
    trigger("addFiles");
  }
  void remove(const QStringList& paths) {
    dialogs.openAnswers.push_back(paths);
    trigger("addRemoveFiles");
  }
  void scan() { trigger("scanFiles"); }

  // Runs "&Preferences..." and, once the dialog is up and active, `work` on it.
  // A dialog that `work` leaves open is cancelled. False when no dialog opened.
  bool runPreferences(const std::function<void(PreferencesDialog&)>& work) {
    bool shown = false;
    whileModal<PreferencesDialog>([&] { trigger("editPreferences"); },
                                  [&](PreferencesDialog& dialog) {
                                    shown = true;
                                    work(dialog);
                                    if (dialog.isVisible()) dialog.reject();
                                  });
    return shown;
  }

  // The nine stored values in the order they are saved.
  std::vector<std::pair<std::string, std::string>> storedNine() const {
    std::vector<std::pair<std::string, std::string>> nine;
    for (const char* name : {"Autosave", "Columns", "Default Open Dir", "Default Save Dir",
                             "Delimiter", "Maximise", "Numbers", "Textid", "Listmax"}) {
      nine.emplace_back(name, store.text(name));
    }
    return nine;
  }

  // Runs a scan of one empty file queued last and, while the run holds the
  // window busy on it, `work` on the window's thread.
  void duringScan(const std::function<void()>& work) {
    busyFile_ = file(QStringLiteral("busy-%1.txt").arg(++busyRuns_), "");
    fileScanModel().append({busyFile_ + " + Plus "});
    whileBusy_ = work;
    scan();
    whileBusy_ = nullptr;
  }

 private:
  QString savedDir_;
  std::unique_ptr<MainWindow> window_;
  QString busyFile_;
  int busyRuns_ = 0;
  std::function<void()> whileBusy_;
};

// "http://site<i>.example/", five digits each so that the list's order is the
// numbers' order, and as the lines of a file.
inline std::string numberedAddress(int i) {
  std::string digits = std::to_string(i);
  digits.insert(0, 5 - std::min<std::size_t>(5, digits.size()), '0');
  return "http://site" + digits + ".example/";
}
inline std::string numberedAddresses(int from, int to) {
  std::string text;
  for (int i = from; i < to; ++i) text += numberedAddress(i) + "\n";
  return text;
}
inline std::vector<std::string> numberedList(int from, int to) {
  std::vector<std::string> list;
  for (int i = from; i < to; ++i) list.push_back(numberedAddress(i));
  return list;
}

}  // namespace tamberlin::ui
