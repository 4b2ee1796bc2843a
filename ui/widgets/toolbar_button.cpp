#include "ui/widgets/toolbar_button.h"

#include <QEvent>
#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace tamberlin::ui {
namespace {
constexpr int kTopMargin = 2;
}  // namespace

ToolbarButton::ToolbarButton(QAction* action, QWidget* parent) : QToolButton(parent) {
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  setAutoRaise(true);
  setFocusPolicy(Qt::NoFocus);
  setDefaultAction(action);
}

bool ToolbarButton::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) return true;
  return QToolButton::event(event);
}

void ToolbarButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  // The frame and the hover or pressed look only; picture and caption follow.
  const bool raised = isEnabled() && (underMouse() || isDown());
  if (raised) painter.drawPrimitive(QStyle::PE_PanelButtonTool, option);
  const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
  const QPixmap picture = icon().pixmap(iconSize(), devicePixelRatio(), mode);
  const int offset = isDown() ? 1 : 0;
  const QRect pictureRect((width() - iconSize().width()) / 2 + offset, kTopMargin + offset,
                          iconSize().width(), iconSize().height());
  painter.drawPixmap(pictureRect, picture);
  const QRect captionRect(offset, pictureRect.bottom() + 1 + offset, width(),
                          height() - pictureRect.bottom() - 1);
  painter.drawItemText(captionRect, Qt::AlignHCenter | Qt::AlignTop, palette(), isEnabled(), text(),
                       QPalette::ButtonText);
}

}  // namespace tamberlin::ui
