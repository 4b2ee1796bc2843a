#pragma once
// A flat toolbar button with its picture above its caption. It paints the caption
// whole across the button's full width, where QToolButton would cut a caption
// such as "Remove" short inside the designed 45 pixels.
#include <QToolButton>

class TSpeedButton : public QToolButton {
  Q_OBJECT

 public:
  explicit TSpeedButton(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
