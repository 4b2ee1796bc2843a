/*
 * Narrows a file system model to one chain of folders and the children of the last. The directory
 * set here is the shared state: row filtering, pictures and fetching each compare a folder's file
 * path with that text, so a change of it reruns the row filter.
 */
#include "ui/widgets/folder_path_filter.h"

#include <QFileSystemModel>
#include <utility>

namespace tamberlin::ui {
namespace {

constexpr int kNameColumn = 0;
const QChar kSeparator = QLatin1Char('/');

QString pathOf(const QModelIndex& index) {
  return index.data(QFileSystemModel::FilePathRole).toString();
}

}  // namespace

FolderPathFilter::FolderPathFilter(QFileSystemModel* folders, QIcon openFolder, QIcon closedFolder,
                                   QObject* parent)
    : QSortFilterProxyModel(parent),
      folders_(folders),
      openFolder_(std::move(openFolder)),
      closedFolder_(std::move(closedFolder)) {
  names_.setCaseSensitivity(Qt::CaseInsensitive);
  setSourceModel(folders);
  // Once is enough: the proxy's dynamic sorting, on by default, also places folders that are read
  // later.
  sort(kNameColumn);
}

void FolderPathFilter::setDirectory(const QString& path) {
  directory_ = path;
  invalidateFilter();
}

QVariant FolderPathFilter::data(const QModelIndex& index, int role) const {
  if (role != Qt::DecorationRole) return QSortFilterProxyModel::data(index, role);
  return isOnPath(pathOf(index)) ? openFolder_ : closedFolder_;
}

bool FolderPathFilter::canFetchMore(const QModelIndex& parent) const {
  return pathOf(parent) == directory_ && QSortFilterProxyModel::canFetchMore(parent);
}

bool FolderPathFilter::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  const QModelIndex folder = folders_->index(sourceRow, kNameColumn, sourceParent);
  // The path test comes before the hidden test, so a hidden folder that leads to the directory
  // still gets its row.
  if (isOnPath(pathOf(folder))) return true;
  return pathOf(sourceParent) == directory_ && !isHidden(folder);
}

bool FolderPathFilter::filterAcceptsColumn(int sourceColumn, const QModelIndex&) const {
  return sourceColumn == kNameColumn;
}

bool FolderPathFilter::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const QString leftName = left.data().toString();
  const QString rightName = right.data().toString();
  const int order = names_.compare(leftName, rightName);
  // Names that differ only in case still take one fixed order.
  return order != 0 ? order < 0 : leftName < rightName;
}

bool FolderPathFilter::isHidden(const QModelIndex& sourceIndex) const {
  return folders_->fileInfo(sourceIndex).isHidden();
}

bool FolderPathFilter::isOnPath(const QString& path) const {
  if (path == directory_) return true;
  // The added separator makes only whole names match: for "/home/ann", "/home" counts as on the
  // path but "/home/an" does not. The root already ends in one, and a doubled separator would
  // match nothing.
  const QString below = path.endsWith(kSeparator) ? path : path + kSeparator;
  return directory_.startsWith(below);
}

}  // namespace tamberlin::ui
