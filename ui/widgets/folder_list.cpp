#include "ui/widgets/folder_list.h"

#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>
#include <filesystem>
#include <string>
#include <system_error>

#include "core/failure.h"

namespace tamberlin::ui {
namespace {

constexpr int kPathRole = Qt::UserRole;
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

}  // namespace

FolderList::FolderList(QWidget* parent) : QTreeWidget(parent), directory_(QDir::currentPath()) {
  setHeaderHidden(true);
  setColumnCount(1);
  setRootIsDecorated(false);
  setItemsExpandable(false);
  setExpandsOnDoubleClick(false);
  setIndentation(kLevelIndent);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QTreeWidget::itemDoubleClicked, this, &FolderList::openItem);
  rebuild();
}

void FolderList::setDirectory(const QString& path) {
  if (path.isEmpty()) return;
  // A relative path means the same folder before and after the change.
  const QString absolute = QDir::cleanPath(QDir::current().absoluteFilePath(path));
  enterDirectory(absolute);
  directory_ = absolute;
  rebuild();
}

QStringList FolderList::entryPaths() const {
  QStringList paths;
  for (QTreeWidgetItemIterator it(const_cast<FolderList*>(this)); *it; ++it) {
    paths << (*it)->data(0, kPathRole).toString();
  }
  return paths;
}

void FolderList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    openItem(currentItem());
    event->accept();
    return;
  }
  QTreeWidget::keyPressEvent(event);
}

void FolderList::openItem(QTreeWidgetItem* item) {
  if (item == nullptr) return;
  try {
    setDirectory(item->data(0, kPathRole).toString());
  } catch (const Failure& failure) {
    // A folder removed or locked since the list was built.
    emit openFailed(QString::fromStdString(failure.what()));
  }
}

void FolderList::rebuild() {
  clear();
  const QIcon openFolder = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closedFolder = style()->standardIcon(QStyle::SP_DirClosedIcon);

  // The levels from the root down, each nested in the one above it.
  QStringList levels;
  for (QDir dir(directory_);;) {
    levels.prepend(dir.absolutePath());
    if (dir.isRoot() || !dir.cdUp()) break;
  }
  QTreeWidgetItem* parentItem = nullptr;
  for (const QString& level : levels) {
    const QString name = QDir(level).isRoot() ? level : QDir(level).dirName();
    auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(this);
    item->setText(0, name);
    item->setIcon(0, openFolder);
    item->setData(0, kPathRole, level);
    parentItem = item;
  }
  const QStringList children = QDir(directory_)
                                   .entryList(QDir::Dirs | QDir::NoDotAndDotDot,
                                              QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
  for (const QString& child : children) {
    auto* item = new QTreeWidgetItem(parentItem);
    item->setText(0, child);
    item->setIcon(0, closedFolder);
    item->setData(0, kPathRole, QDir(directory_).absoluteFilePath(child));
  }
  expandAll();
  setCurrentItem(parentItem);
}

}  // namespace tamberlin::ui
