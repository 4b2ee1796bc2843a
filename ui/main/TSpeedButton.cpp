/*
 * Paints the button by hand in layers, panel first, then picture, then caption, so each lands on
 * top of the one before. The style set in the constructor goes into the option, but paintEvent
 * works out the positions itself.
 */
#include "ui/main/TSpeedButton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

namespace {
constexpr int kTopMargin = 2;
}  // namespace

TSpeedButton::TSpeedButton(QWidget* parent) : QToolButton(parent) {
  setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  setAutoRaise(true);
}

void TSpeedButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionToolButton option;
  initStyleOption(&option);
  // The frame and the hover or pressed look only; picture and caption follow.
  const bool raised = isEnabled() && (underMouse() || isDown());
  if (raised) painter.drawPrimitive(QStyle::PE_PanelButtonTool, option);
  const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
  const QPixmap picture = icon().pixmap(iconSize(), devicePixelRatio(), mode);
  const int offset = isDown() ? 1 : 0;
  // Integer division centres the picture: with a width of 45 and 20-pixel icons it starts at x =
  // 12 and covers rows 2 to 21 when not pressed, so the caption begins at row 22.
  const QRect pictureRect((width() - iconSize().width()) / 2 + offset, kTopMargin + offset,
                          iconSize().width(), iconSize().height());
  painter.drawPixmap(pictureRect, picture);
  const QRect captionRect(offset, pictureRect.bottom() + 1 + offset, width(),
                          height() - pictureRect.bottom() - 1);
  painter.drawItemText(captionRect, Qt::AlignHCenter | Qt::AlignTop, palette(), isEnabled(), text(),
                       QPalette::ButtonText);
}
