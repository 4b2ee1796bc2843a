/*
 * Stacks one radio button per text in a column and numbers the buttons by position in an exclusive
 * button group, so the group's ids serve as item indexes.
 */
#include "ui/widgets/radio_group.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tamberlin::ui {
namespace {
constexpr int kSideMargin = 8;
constexpr int kTopMargin = 4;
}  // namespace

RadioGroup::RadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent), buttons_(new QButtonGroup(this)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kSideMargin, kTopMargin, kSideMargin, kTopMargin);
  column->setSpacing(0);
  for (const QString& text : items) {
    auto* button = new QRadioButton(text, this);
    // The id is the number of buttons already in the group, so the first gets 0.
    buttons_->addButton(button, buttons_->buttons().size());
    column->addWidget(button);
  }
  // The group reports clicks only, so choosing an item through setItemIndex does not emit
  // itemClicked.
  connect(buttons_, &QButtonGroup::idClicked, this, [this] { emit itemClicked(); });
}

// With nothing checked this is -1, which setItemIndex takes back as the request to clear.
int RadioGroup::itemIndex() const { return buttons_->checkedId(); }

void RadioGroup::setItemIndex(int index) {
  if (index < 0) {
    // An exclusive group cannot uncheck its last checked button.
    buttons_->setExclusive(false);
    for (QAbstractButton* button : buttons_->buttons()) button->setChecked(false);
    buttons_->setExclusive(true);
    return;
  }
  // An index past the end picks the last item: 7 among three items checks item 2.
  buttons_->button(std::min(index, count() - 1))->setChecked(true);
}

QRadioButton* RadioGroup::item(int index) const {
  return static_cast<QRadioButton*>(buttons_->button(index));
}

int RadioGroup::count() const { return static_cast<int>(buttons_->buttons().size()); }

}  // namespace tamberlin::ui
