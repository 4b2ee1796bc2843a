#pragma once
// A directory list: the path from the root down to the current directory, one
// open folder per level, then the current directory's subdirectories, sorted.
// Opening an entry (double-click or Enter) makes it the current directory. The
// list works by changing the process's current directory, as the preferences
// promise: what the user last opened is where the next file dialog would start.
#include <QTreeWidget>

namespace tamberlin::ui {

class FolderList : public QTreeWidget {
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

  // The absolute paths of the entries in the order shown.
  QStringList entryPaths() const;

 signals:
  // An entry the user opened could not be entered; the list stays as it was.
  void openFailed(const QString& message);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  // Levels are shown by indentation alone: nothing here folds or unfolds.
  void drawBranches(QPainter*, const QRect&, const QModelIndex&) const override {}

 private:
  void openItem(QTreeWidgetItem* item);
  void rebuild();

  QString directory_;
};

}  // namespace tamberlin::ui
