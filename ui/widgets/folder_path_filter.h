#pragma once
// What a folder list shows of the file system: the folders from the root down
// to the current directory, each drawn open, and the current directory's
// subdirectories, drawn closed and sorted by name as the system sorts names,
// ignoring case. Only the names are shown, and no hidden folder but one on the
// path.
#include <QCollator>
#include <QIcon>
#include <QSortFilterProxyModel>

class QFileSystemModel;

namespace tamberlin::ui {

class FolderPathFilter : public QSortFilterProxyModel {
  Q_OBJECT

 public:
  // Shows `folders`, which must outlive the filter.
  FolderPathFilter(QFileSystemModel* folders, QIcon openFolder, QIcon closedFolder,
                   QObject* parent = nullptr);

  // `path` is absolute and clean; the source model's file paths are compared
  // with it as they are.
  void setDirectory(const QString& path);

  // The open folder and closed folder pictures tell the path from what lies in
  // the current directory; the source model has one picture for every folder.
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  // Only the current directory is read: reading a folder on the path would read
  // every sibling there only to hide it again.
  bool canFetchMore(const QModelIndex& parent) const override;

 protected:
  // Hidden folders are left out here rather than by the source model's own
  // filter: that one keeps a hidden folder for good once it had to show it on
  // the path.
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
  // The names alone: a tree view would show the size, type and date columns
  // beside them.
  bool filterAcceptsColumn(int sourceColumn, const QModelIndex& sourceParent) const override;
  // The source model sorts digits by their number; the list keeps the order of
  // names that the system's own directory listing gives.
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

 private:
  bool isOnPath(const QString& path) const;
  bool isHidden(const QModelIndex& sourceIndex) const;

  const QFileSystemModel* folders_;
  QString directory_;
  QCollator names_;
  QIcon openFolder_;
  QIcon closedFolder_;
};

}  // namespace tamberlin::ui
