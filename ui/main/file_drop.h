#pragma once
// Files dropped onto the main window from a file manager are queued as add-files,
// as if chosen with Add Files, and like Add Files not while a scan runs.
#include <QObject>
#include <QStringList>

class QMimeData;
class TForm1;

class FileDrop : public QObject {
  Q_OBJECT

 public:
  // Lets the window accept drops and watches them; owned by the window.
  explicit FileDrop(TForm1& form);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TForm1& form_;
};

// The existing local files among the dropped items, in the order given; folders
// and remote items are left out, as the open dialog offers neither.
QStringList droppedFiles(const QMimeData* data);
