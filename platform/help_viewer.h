#pragma once
// The help engine's place: the program names its help file and asks for the
// contents or for a topic by number; what the file looks like is the viewer's
// business. Behind an interface so tests record the requests instead of opening
// windows.
#include <QPointer>
#include <QString>
#include <QStringList>

class QTextBrowser;

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  // `fileName` is looked up as the program names it: a bare name is relative to
  // the process's current directory at the moment of the request.
  virtual void showContents(const QString& fileName) = 0;
  virtual void showTopic(const QString& fileName, int context) = 0;
  // The program ends: the viewer goes away with it.
  virtual void quit(const QString& fileName) = 0;
};

// Our own help window: the help file is HTML with one anchor "topic<n>" per
// topic number. The window is a top-level window of its own, so a window-modal
// dialog (the preferences) does not block it.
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
