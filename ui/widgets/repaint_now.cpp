#include "ui/widgets/repaint_now.h"

#include <QWidget>

namespace tamberlin::ui {

void repaintNow(QWidget& window) {
  for (QWidget* child : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->repaint();
  window.repaint();
}

}  // namespace tamberlin::ui
