#pragma once
// Files dropped onto the main window from a file manager are queued as add-files,
// as if chosen with Add Files, and like Add Files not while a scan runs.
#include <QObject>
#include <QStringList>
#include <functional>

class QMimeData;
class QWidget;

namespace tamberlin::ui {

class FileDrop : public QObject {
  Q_OBJECT

 public:
  // Lets `window` accept drops and watches them; owned by the window. A drop is
  // taken only while `accepting` answers true, and handed to `queue`.
  FileDrop(QWidget& window, std::function<bool()> accepting,
           std::function<void(const QStringList&)> queue);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<bool()> accepting_;
  std::function<void(const QStringList&)> queue_;
};

// The existing local files among the dropped items, in the order given; folders
// and remote items are left out, as the open dialog offers neither.
QStringList droppedFiles(const QMimeData* data);

}  // namespace tamberlin::ui
