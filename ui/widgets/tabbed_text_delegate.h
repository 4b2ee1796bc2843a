#pragma once
// Draws an entry holding tab characters piece by piece at the list's own tab
// stops; Qt's item drawing would put them every 80 pixels. Entries without a
// tab are drawn by Qt as they are.
#include <QStyledItemDelegate>

namespace tamberlin::ui {

class TabbedTextDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
};

}  // namespace tamberlin::ui
