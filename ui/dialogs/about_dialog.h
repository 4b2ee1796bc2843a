#pragma once
// The about box: the application title in bold, the version, a lowered rule and
// "&OK". Made anew for each showing and destroyed after it.
#include <QDialog>

class QLabel;

namespace tamberlin::ui {

class AboutDialog : public QDialog {
  Q_OBJECT

 public:
  explicit AboutDialog(QString applicationTitle, QWidget* parent = nullptr);

 protected:
  // The title is put in each time the box becomes the active window.
  bool event(QEvent* event) override;

 private:
  QString applicationTitle_;
  QLabel* title_;
};

}  // namespace tamberlin::ui
