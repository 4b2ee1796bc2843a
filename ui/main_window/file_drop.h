#pragma once
// Files and folders dropped onto the main window from a file manager are queued
// as add-files, as if chosen with Add Files, or as remove-files when Shift is
// held as they are dropped; like Add Files, not while a command runs.
#include <QObject>
#include <QStringList>
#include <functional>
#include <string_view>

class QMimeData;
class QWidget;

namespace tamberlin::ui {

class FileDrop : public QObject {
  Q_OBJECT

 public:
  // Lets `window` accept drops and watches them; owned by the window. A drop is
  // taken only while `accepting` answers true, and handed to `queue` with the
  // mark its entries get.
  FileDrop(QWidget& window, std::function<bool()> accepting,
           std::function<void(const QStringList&, std::string_view)> queue);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::function<bool()> accepting_;
  std::function<void(const QStringList&, std::string_view)> queue_;
};

// The existing local files and folders among the dropped items, in the order
// given; remote items are left out, as the open dialog offers none.
QStringList droppedPaths(const QMimeData* data);

}  // namespace tamberlin::ui
