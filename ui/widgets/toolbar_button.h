#pragma once
// A flat toolbar button showing its command's action: the picture above the
// caption, enabled with the action. It paints the caption whole across the
// button's full width, where QToolButton would cut a caption such as "Remove"
// short inside the designed 45 pixels, and shows no tooltip.
#include <QToolButton>

namespace tamberlin::ui {

class ToolbarButton : public QToolButton {
  Q_OBJECT

 public:
  explicit ToolbarButton(QAction* action, QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace tamberlin::ui
