#pragma once
// A number field with up and down arrows: the read-only edit shows the position
// with a thousands separator, and the arrow buttons, or the Up and Down keys
// while the edit has the focus, step the position within its range. Nothing can
// be typed.
#include <QWidget>

class QLineEdit;
class QToolButton;

namespace tamberlin::ui {

class StepperField : public QWidget {
  Q_OBJECT

 public:
  StepperField(int min, int max, int increment, QWidget* parent);

  // A position outside the range is brought to its nearer end.
  void setPosition(int position);
  int position() const { return position_; }
  void stepBy(int steps);

  QLineEdit* edit() const { return edit_; }
  QToolButton* upButton() const { return up_; }
  QToolButton* downButton() const { return down_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* edit_;
  QToolButton* up_;
  QToolButton* down_;
  int min_;
  int max_;
  int increment_;
  int position_;
};

// The number as the edit shows it: "," between groups of three digits, whatever
// the user's locale ("30,000", "-1,200", "2").
QString thousands(int value);

}  // namespace tamberlin::ui
