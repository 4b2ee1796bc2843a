#pragma once
// A directory list: the path from the root down to the current directory, one
// open folder per level, then the current directory's subdirectories, sorted.
// Opening an entry (double-click or Enter) makes it the current directory. The
// list works by changing the process's current directory, as the preferences
// promise: what the user last opened is where the next file dialog would start.
//
// The subdirectories are read on a background thread, so a directory just
// entered shows them a moment later, and folders made or removed there while
// it is shown come and go.
#include <QFileSystemModel>
#include <QTreeView>

#include "ui/widgets/folder_path_filter.h"
#include "ui/widgets/plain_file_icon_provider.h"

namespace tamberlin::ui {

class FolderList : public QTreeView {
  Q_OBJECT

 public:
  // Starts at the process's current directory, without changing it.
  explicit FolderList(QWidget* parent = nullptr);

  // Makes `path` the list's and the process's current directory. An empty text
  // leaves both where they are. Throws tamberlin::Failure when the directory
  // cannot be entered; the list then stays as it was.
  void setDirectory(const QString& path);
  // The current directory as an absolute path.
  QString directory() const { return directory_; }

  // The absolute paths of the entries in the order shown, as far as they are
  // read: see isLoaded().
  QStringList entryPaths() const;
  // Whether every subdirectory of the current directory has been read.
  bool isLoaded() const { return loaded_; }

 signals:
  // An entry the user opened could not be entered; the list stays as it was.
  void openFailed(const QString& message);
  // The subdirectories of the current directory have all been read.
  void loaded();

 protected:
  // Enter opens the highlighted folder, and the dialog around the list must
  // not take it for its own.
  void keyPressEvent(QKeyEvent* event) override;
  // Levels are shown by indentation alone: nothing here folds or unfolds.
  void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

 private:
  void openEntry(const QModelIndex& entry);
  void showDirectory();
  void noteRead(const QString& path);

  // In this order: the model asks the provider until it is gone, and the
  // filter shows the model.
  PlainFileIconProvider pictures_;
  QFileSystemModel folders_;
  FolderPathFilter shown_;
  QString directory_;
  bool loaded_ = false;
};

}  // namespace tamberlin::ui
