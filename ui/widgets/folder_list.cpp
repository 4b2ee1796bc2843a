#include "ui/widgets/folder_list.h"

#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QStyle>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/failure.h"

namespace tamberlin::ui {
namespace {

constexpr int kLevelIndent = 12;
const char* const kCannotEnter = "Cannot change to directory '%1': %2";

// The change of directory itself, with the system's reason when it fails.
void enterDirectory(const QString& path) {
  std::error_code error;
  std::filesystem::current_path(std::filesystem::path(QFile::encodeName(path).toStdString()),
                                error);
  if (error) {
    throw Failure(QString::fromLatin1(kCannotEnter)
                      .arg(path, QString::fromStdString(error.message()))
                      .toStdString());
  }
}

// Depth first, parents before their children: the order the rows are drawn.
void appendPaths(const QAbstractItemModel& model, const QModelIndex& parent, QStringList& paths) {
  for (int row = 0; row < model.rowCount(parent); ++row) {
    const QModelIndex entry = model.index(row, 0, parent);
    paths << entry.data(QFileSystemModel::FilePathRole).toString();
    appendPaths(model, entry, paths);
  }
}

}  // namespace

FolderList::FolderList(QWidget* parent)
    : QTreeView(parent),
      shown_(&folders_, style()->standardIcon(QStyle::SP_DirOpenIcon),
             style()->standardIcon(QStyle::SP_DirClosedIcon)),
      directory_(QDir::currentPath()) {
  folders_.setIconProvider(&pictures_);
  folders_.setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Hidden);
  connect(&folders_, &QFileSystemModel::directoryLoaded, this, &FolderList::noteRead);
  setModel(&shown_);
  setHeaderHidden(true);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setExpandsOnDoubleClick(false);
  setIndentation(kLevelIndent);
  setUniformRowHeights(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QTreeView::doubleClicked, this, &FolderList::openEntry);
  showDirectory();
}

void FolderList::setDirectory(const QString& path) {
  if (path.isEmpty()) return;
  // A relative path means the same folder before and after the change.
  const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(path));
  enterDirectory(absolute);
  if (absolute != directory_) loaded_ = false;
  directory_ = absolute;
  showDirectory();
}

QStringList FolderList::entryPaths() const {
  QStringList paths;
  appendPaths(*model(), rootIndex(), paths);
  return paths;
}

void FolderList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    openEntry(currentIndex());
    event->accept();
    return;
  }
  QTreeView::keyPressEvent(event);
}

void FolderList::openEntry(const QModelIndex& entry) {
  if (!entry.isValid()) return;
  try {
    setDirectory(entry.data(QFileSystemModel::FilePathRole).toString());
  } catch (const Failure& failure) {
    // A folder removed or locked since the list was read.
    emit openFailed(QString::fromStdString(failure.what()));
  }
}

// The model builds the levels from the root down at once and reads the
// directory's subdirectories on its own thread; the rows follow as they come.
void FolderList::showDirectory() {
  shown_.setDirectory(directory_);
  const QModelIndex current = shown_.mapFromSource(folders_.setRootPath(directory_));
  for (QModelIndex level = current; level.isValid(); level = level.parent()) expand(level);
  setCurrentIndex(current);
}

void FolderList::noteRead(const QString& path) {
  if (QDir::cleanPath(path) != directory_) return;
  loaded_ = true;
  emit loaded();
}

}  // namespace tamberlin::ui
