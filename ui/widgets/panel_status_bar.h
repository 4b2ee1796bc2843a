#pragma once
// A status bar with one panel that spans the bar and shows its text centred.
#include <QStatusBar>

class QLabel;

namespace tamberlin::ui {

class PanelStatusBar : public QStatusBar {
  Q_OBJECT

 public:
  enum class Look { Flat, SunkenWithGrip };

  PanelStatusBar(const QString& name, int height, Look look, QWidget* parent);

  QString panelText() const;
  void setPanelText(const QString& text);

 private:
  QLabel* panel_;
};

}  // namespace tamberlin::ui
