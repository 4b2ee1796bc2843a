#pragma once
// A number field with up and down arrows: Qt's spin box whose text cannot be
// typed into. The arrows, or the Up and Down keys, step the number within its
// range; the text shows "," between groups of three digits whatever the user's
// locale ("30,000"). The class exists only because the spin box's own edit,
// which alone can be made read-only without stopping the arrows, is not
// reachable from outside.
#include <QSpinBox>

class QLineEdit;

namespace tamberlin::ui {

class StepperField : public QSpinBox {
  Q_OBJECT

 public:
  StepperField(int min, int max, int increment, QWidget* parent);

  // A position outside the range is brought to its nearer end.
  void setPosition(int position) { setValue(position); }
  int position() const { return value(); }

  QLineEdit* edit() const { return lineEdit(); }
};

// The number as the edit shows it: "," between groups of three digits, whatever
// the user's locale ("30,000", "-1,200", "2").
QString thousands(int value);

}  // namespace tamberlin::ui
