/*
 * Installs an event filter that answers drags and drops for the window and hands the dropped local
 * paths to a callback. Drag events only signal whether a drop would be taken; the drop itself
 * repeats both checks before queueing. Handled events stop here, and others pass on to QObject.
 */
#include "ui/main_window/file_drop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <utility>

#include "core/scan_entry.h"

namespace tamberlin::ui {
namespace {

// Always taken as a copy: Shift makes a file manager propose a move, and a
// source told that its files were moved may delete them.
void acceptAsCopy(QDropEvent& event) {
  event.setDropAction(Qt::CopyAction);
  event.accept();
}

}  // namespace

FileDrop::FileDrop(QWidget& window, std::function<bool()> accepting,
                   std::function<void(const QStringList&, std::string_view)> queue)
    : QObject(&window), accepting_(std::move(accepting)), queue_(std::move(queue)) {
  window.setAcceptDrops(true);
  window.installEventFilter(this);
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (accepting_() && !droppedPaths(drag->mimeData()).isEmpty()) {
        acceptAsCopy(*drag);
      } else {
        drag->ignore();
      }
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QStringList paths = droppedPaths(drop->mimeData());
      // Asked again, since a command may have started after the last drag event.
      if (!accepting_() || paths.isEmpty()) {
        drop->ignore();
        return true;
      }
      // Shift is read from the drop event itself, so pressing or releasing it during the drag
      // changes nothing.
      queue_(paths, drop->modifiers().testFlag(Qt::ShiftModifier) ? kRemoveMark : kAddMark);
      acceptAsCopy(*drop);
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}

QStringList droppedPaths(const QMimeData* data) {
  QStringList paths;
  if (data == nullptr) return paths;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    const QFileInfo info(url.toLocalFile());
    if (info.isFile() || info.isDir()) paths << info.absoluteFilePath();
  }
  return paths;
}

}  // namespace tamberlin::ui
