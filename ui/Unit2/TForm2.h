#pragma once
// The small always-on-top progress window: a message line and a gauge. It takes
// no input and blocks nothing; closing it only hides it.
#include <QWidget>

class QLabel;
class TGauge;

class TForm2 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm2(QWidget* parent = nullptr);

  QLabel* Label1;
  TGauge* Gauge1;

  // Paints every child and then the window, at once.
  void repaintNow();
};
