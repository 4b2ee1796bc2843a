#pragma once
// The dialogs as Qt shows them: message boxes, the input dialog and the file
// dialogs with the checks the program's save dialog promises. While one of them
// waits for the user, the cursor over it is the normal one.
#include "platform/dialogs.h"

namespace tamberlin::platform {

class QtDialogs : public Dialogs {
 public:
  // `applicationTitle` captions the error report and plain messages.
  explicit QtDialogs(QString applicationTitle);

  bool confirm(QWidget* parent, const QString& text) override;
  void errorReport(QWidget* parent, const QString& text) override;
  void message(QWidget* parent, const QString& text) override;
  std::optional<QString> inputBox(QWidget* parent, const QString& caption, const QString& prompt,
                                  const QString& defaultText) override;
  std::optional<QStringList> openFiles(QWidget* parent, const FileDialogSetup& setup) override;
  std::optional<QString> saveFile(QWidget* parent, const FileDialogSetup& setup) override;

 private:
  QString title_;
};

// "desc|pattern|desc|pattern|" as Qt name filters ("desc (pattern)"), each
// pattern as the program means it ("*.*" becomes "*"). The dialog hides the
// patterns, so the user reads each description once, as written.
QStringList qtNameFilters(const QString& filter);

}  // namespace tamberlin::platform
