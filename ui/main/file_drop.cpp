/*
 * Lets files be dragged onto the form and put in its file list. The constructor switches on drops
 * and installs the object as the form's event filter. From then on eventFilter tests drags and
 * drops with droppedFiles, and hands a drop's paths to queueFiles with the add mark.
 */
#include "ui/main/file_drop.h"

#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

#include "core/scan_entry.h"
#include "ui/main/TForm1.h"

FileDrop::FileDrop(TForm1& form) : QObject(&form), form_(form) {
  form.setAcceptDrops(true);
  form.installEventFilter(this);
}

bool FileDrop::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both cases.
      auto* drag = static_cast<QDragMoveEvent*>(event);
      if (!form_.busy && !droppedFiles(drag->mimeData()).isEmpty()) {
        drag->acceptProposedAction();
      } else {
        drag->ignore();
      }
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QStringList files = droppedFiles(drop->mimeData());
      // Tested again, since busy may have changed after the last drag move was accepted.
      if (form_.busy || files.isEmpty()) {
        drop->ignore();
        return true;
      }
      form_.queueFiles(files, tamberlin::kAddMark);
      drop->acceptProposedAction();
      return true;
    }
    default:
      return QObject::eventFilter(watched, event);
  }
}

QStringList droppedFiles(const QMimeData* data) {
  QStringList files;
  if (data == nullptr) return files;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) continue;
    const QFileInfo info(url.toLocalFile());
    if (info.isFile()) files << info.absoluteFilePath();
  }
  return files;
}
