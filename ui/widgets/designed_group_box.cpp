#include "ui/widgets/designed_group_box.h"

#include <QBoxLayout>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>

namespace tamberlin::ui {

DesignedGroupBox::DesignedGroupBox(const QString& title, QSize size, QPoint contentAt,
                                   QWidget* parent)
    : QGroupBox(title, parent), contentAt_(contentAt) {
  setFixedSize(size);
}

void DesignedGroupBox::setContent(QBoxLayout* content) {
  content->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setLayout(content);
  placeContent();
}

void DesignedGroupBox::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  placeContent();
}

void DesignedGroupBox::changeEvent(QEvent* event) {
  QGroupBox::changeEvent(event);
  placeContent();
}

// The room the style asks for, as QGroupBox reckons it, but never more than the
// design leaves before the content: a layout's margins cannot be less than nothing.
void DesignedGroupBox::placeContent() {
  if (layout() == nullptr) return;
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  const QRect contents =
      style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
  const int left = std::min(contents.left() - option.rect.left(), contentAt_.x());
  const int top = std::min(contents.top() - option.rect.top(), contentAt_.y());
  setContentsMargins(left, top, option.rect.right() - contents.right(),
                     option.rect.bottom() - contents.bottom());
  layout()->setContentsMargins(contentAt_.x() - left, contentAt_.y() - top, 0, 0);
}

}  // namespace tamberlin::ui
