#pragma once
// Our own help window: the help file is HTML with one anchor "topic<n>" per
// topic number. The window is a top-level window of its own, so a window-modal
// dialog (the preferences) does not block it.
#include <QPointer>
#include <QStringList>

#include "platform/help_viewer.h"

class QTextBrowser;

namespace tamberlin::platform {

class QtHelpViewer : public HelpViewer {
 public:
  // `fallbackFolders` are searched, in order, when the file is not found where
  // the program names it (the installed data folder, the source tree).
  explicit QtHelpViewer(QStringList fallbackFolders);
  ~QtHelpViewer() override;

  void showContents(const QString& fileName) override;
  void showTopic(const QString& fileName, int context) override;
  void quit(const QString& fileName) override;

  // The window, once a request has made it (nullptr before).
  QTextBrowser* window() const;
  // Where the file was found, or an empty text when it was not.
  QString locate(const QString& fileName) const;

 private:
  void show(const QString& fileName, const QString& anchor);

  QStringList fallbackFolders_;
  QPointer<QTextBrowser> window_;
};

}  // namespace tamberlin::platform
