#pragma once
// The modal dialogs the windows need, behind one small interface so that tests
// answer them from a script instead of blocking on a real dialog.
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace tamberlin::platform {

// What a command sets on a file dialog before it runs it. `filter` is a list of
// description and pattern pairs, each piece ended by '|' ("Text files|*.txt|").
struct FileDialogSetup {
  QString title;
  QString fileName;
  QString initialDir;
  QString defaultExt;
  QString filter;
  int selectedFilter = 1;  // counted from 1
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Question box titled "Confirm" with Yes and No; true for Yes.
  virtual bool confirm(QWidget* parent, const QString& text) = 0;
  // The general error report: the application title, an error icon and OK.
  virtual void errorReport(QWidget* parent, const QString& text) = 0;
  // A plain message with OK.
  virtual void message(QWidget* parent, const QString& text) = 0;
  // One line of at most 255 characters; nullopt when cancelled.
  virtual std::optional<QString> inputBox(QWidget* parent, const QString& caption,
                                          const QString& prompt, const QString& defaultText) = 0;
  // Several existing files; nullopt when cancelled.
  virtual std::optional<QStringList> openFiles(QWidget* parent, const FileDialogSetup& setup) = 0;
  // One file to write; nullopt when cancelled.
  virtual std::optional<QString> saveFile(QWidget* parent, const FileDialogSetup& setup) = 0;
};

}  // namespace tamberlin::platform
