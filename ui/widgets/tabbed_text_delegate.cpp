#include "ui/widgets/tabbed_text_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "ui/widgets/tab_stops.h"

namespace tamberlin::ui {
namespace {

constexpr QChar kTab = u'\t';

}  // namespace

void TabbedTextDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
  QStyleOptionViewItem item = option;
  initStyleOption(&item, index);
  if (!item.text.contains(kTab)) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  const QString text = item.text;
  item.text.clear();
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

  const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
  const QRect textRect =
      style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(margin, 0, 0, 0);
  const bool selected = item.state & QStyle::State_Selected;
  painter->save();
  painter->setFont(item.font);
  painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  painter->setClipRect(item.rect);
  const QFontMetrics metrics(item.font);
  int x = 0;
  bool first = true;
  for (const QStringView piece : QStringView(text).split(kTab)) {
    if (!first) x = nextTabStop(x, metrics);
    first = false;
    painter->drawText(textRect.adjusted(x, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                      piece.toString());
    x += metrics.horizontalAdvance(piece.toString());
  }
  painter->restore();
}

}  // namespace tamberlin::ui
