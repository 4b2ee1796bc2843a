#pragma once
// An up-down control bound to a read-only edit: its arrow buttons, or the Up and
// Down keys while the edit has the focus, step the position within its range, and
// the edit shows the position with a thousands separator. Nothing can be typed.
#include <QWidget>

class QLineEdit;
class QToolButton;

class TUpDown : public QWidget {
  Q_OBJECT

 public:
  TUpDown(QLineEdit* associate, int min, int max, int increment, QWidget* parent);

  // A position outside the range is brought to its nearer end.
  void setPosition(int position);
  int position() const { return position_; }
  void stepBy(int steps);

  QToolButton* upButton() const { return up_; }
  QToolButton* downButton() const { return down_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLineEdit* associate_;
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
