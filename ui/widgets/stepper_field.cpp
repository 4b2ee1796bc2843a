#include "ui/widgets/stepper_field.h"

#include <QLineEdit>
#include <QLocale>

namespace tamberlin::ui {
namespace {

// A locale that writes "," between groups of three digits.
QLocale groupedByCommas() {
  QLocale grouped(QLocale::English, QLocale::UnitedStates);
  grouped.setNumberOptions(QLocale::DefaultNumberOptions);
  return grouped;
}

}  // namespace

StepperField::StepperField(int min, int max, int increment, QWidget* parent) : QSpinBox(parent) {
  setLocale(groupedByCommas());
  setGroupSeparatorShown(true);
  setRange(min, max);
  setSingleStep(increment);
  setValue(min);
  setAccelerated(false);
  lineEdit()->setReadOnly(true);
}

QString thousands(int value) { return groupedByCommas().toString(value); }

}  // namespace tamberlin::ui
