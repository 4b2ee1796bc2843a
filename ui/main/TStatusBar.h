#pragma once
// A status bar with one panel that spans the bar and shows its text centred.
#include <QStatusBar>

class QLabel;

class TStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  TStatusBar(const QString& name, int height, bool sunken, bool sizeGrip, QWidget* parent);

  QString panelText() const;
  void setPanelText(const QString& text);

 private:
  QLabel* panel_;
};
