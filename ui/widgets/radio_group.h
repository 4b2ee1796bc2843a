#pragma once
// A titled group of radio buttons with one item index: -1 when no item is
// selected. Setting a number below 0 selects nothing, one beyond the last item
// selects the last item.
#include <QGroupBox>

class QButtonGroup;
class QRadioButton;

namespace tamberlin::ui {

class RadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  RadioGroup(const QString& title, const QStringList& items, QWidget* parent);

  int itemIndex() const;
  void setItemIndex(int index);
  QRadioButton* item(int index) const;
  int count() const;

 signals:
  // The user picked an item.
  void itemClicked();

 private:
  QButtonGroup* buttons_;
};

}  // namespace tamberlin::ui
