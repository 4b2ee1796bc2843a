#pragma once
// The about box: the application title in bold, the version, a lowered rule and
// "&OK". Made anew for each showing and destroyed after it.
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  TAboutBox(QString applicationTitle, QWidget* parent = nullptr);

  QLabel* Label1;
  QLabel* Label2;
  QFrame* Bevel1;
  QPushButton* Button1;

  // Runs each time the box becomes the active window.
  void FormActivate();

 protected:
  bool event(QEvent* event) override;

 private:
  QString applicationTitle_;
};
