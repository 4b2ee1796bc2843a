#pragma once
// A main window with fixture files in a temporary folder, dialogs that can look
// at the window while they are open, and recorders for what the progress window
// showed and what the scanner opened.
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/scanner.h"
#include "fake_dialogs.h"
#include "ui/C_lbtab/TListBoxTabs.h"
#include "ui/Unit2/TForm2.h"
#include "ui/c_lbhorz/TListBoxHorz.h"
#include "ui/main/TForm1.h"
#include "window_fixture.h"

// Runs `work` on the window's thread and waits for it: the scan run's file
// openers and byte sources are called on the run's own thread, and a test that
// looks at the window from there must do so where the window lives.
inline void onWindowThread(QObject& window, const std::function<void()>& work) {
  if (QThread::currentThread() == window.thread()) {
    work();
  } else {
    QMetaObject::invokeMethod(&window, work, Qt::BlockingQueuedConnection);
  }
}

// FakeDialogs that first run a hook, so a test sees the window as it stands
// while the dialog is open.
class WatchingDialogs : public FakeDialogs {
 public:
  std::function<void()> whileOpen;
  std::function<void()> whileSaving;

  std::optional<QStringList> openFiles(QWidget* parent, const FileDialogSetup& setup) override {
    if (whileOpen) whileOpen();
    return FakeDialogs::openFiles(parent, setup);
  }
  std::optional<QString> saveFile(QWidget* parent, const FileDialogSetup& setup) override {
    if (whileSaving) whileSaving();
    return FakeDialogs::saveFile(parent, setup);
  }
};

// Every text the progress window's message line painted, without repeats in a row.
class MessageRecorder : public QObject {
 public:
  explicit MessageRecorder(QLabel* label) : label_(label) { label->installEventFilter(this); }
  std::vector<QString> messages;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == label_ && event->type() == QEvent::Paint &&
        (messages.empty() || messages.back() != label_->text())) {
      messages.push_back(label_->text());
    }
    return false;
  }

 private:
  QLabel* label_;
};

class ScanWindow {
 public:
  QTemporaryDir startDir;
  QTemporaryDir files;
  FakeSettingsStore store;
  WatchingDialogs dialogs;
  tamberlin::Collation collation{""};
  std::unique_ptr<TForm1> form;
  // Every path the scanner opened, in order; written on the run's thread, read
  // once the Scan command has returned.
  std::vector<std::string> opened;

  TForm1& open() {
    form = std::make_unique<TForm1>(TForm1Deps{store, dialogs, collation, startDir.path()});
    form->show();
    form->scanOptions.opener = [this](const std::string& path) {
      opened.push_back(path);
      return tamberlin::openFileForScan(path);
    };
    return *form;
  }

  // Writes a fixture file and answers its full path.
  QString file(const QString& name, const std::string& content) const {
    const QString path = files.filePath(name);
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(content.data(), static_cast<qint64>(content.size()));
    return path;
  }

  // Queues files as Add Files or Remove Files would, through the dialog.
  void add(const QStringList& paths) {
    dialogs.openAnswers.push_back(paths);
    form->runCommand(&TForm1::SelectFiles1Click);
  }
  void remove(const QStringList& paths) {
    dialogs.openAnswers.push_back(paths);
    form->runCommand(&TForm1::RemoveFrom1Click);
  }
  void scan() { form->runCommand(&TForm1::scan1Click); }

  QStringList fileScanList() const {
    QStringList entries;
    for (int i = 0; i < form->ListBox5->count(); ++i) entries << form->ListBox5->item(i);
    return entries;
  }
  std::vector<std::string> addresses() const { return form->listbox1->list().entries(); }
  void fillList(const std::vector<std::string>& texts) {
    for (const std::string& text : texts) form->listbox1->addSorted(text);
    form->Displaystatus();
  }
};

// "http://site<i>.example/" for i in [from, to), five digits each so that the
// list's order is the numbers' order, as the lines of a file.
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
