#pragma once
// A main window over a recording settings store and a recording help viewer, and
// a way to work the modal preferences dialog from inside its own event loop.
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/collation.h"
#include "fake_dialogs.h"
#include "fake_help_viewer.h"
#include "ui/Unit4/TForm4.h"
#include "ui/main/TForm1.h"
#include "window_fixture.h"

// Records every write, in order, on top of the map of stored values.
class RecordingStore : public FakeSettingsStore {
 public:
  std::vector<std::pair<std::string, std::string>> writes;

  void writeValue(const std::string& vendor, const std::string& section, const std::string& name,
                  const std::string& text) override {
    writes.emplace_back(name, text);
    FakeSettingsStore::writeValue(vendor, section, name, text);
  }
};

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

class PreferencesWindow {
 public:
  QTemporaryDir startDir;
  RecordingStore store;
  FakeDialogs dialogs;
  FakeHelpViewer help;
  tamberlin::Collation collation{""};
  std::unique_ptr<TForm1> form;

  PreferencesWindow() : savedDir_(QDir::currentPath()) {}
  ~PreferencesWindow() { QDir::setCurrent(savedDir_); }

  // Starts the program in the start-up directory; the start-up writes are forgotten.
  TForm1& open() {
    QDir::setCurrent(startDir.path());
    TForm1Deps deps{store, dialogs, collation, startDir.path()};
    deps.helpViewer = &help;
    form = std::make_unique<TForm1>(deps);
    store.writes.clear();
    return *form;
  }

  // Runs "&Preferences..." and, once the dialog is up and active, `work` on it.
  // A dialog that `work` leaves open is cancelled. False when no dialog opened.
  bool runPreferences(const std::function<void(TForm4&)>& work) {
    bool shown = false;
    whileModal<TForm4>([&] { form->runCommand(&TForm1::Preferences1Click); },
                       [&](TForm4& dialog) {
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

 private:
  QString savedDir_;
};
