#include "ui/widgets/stepper_field.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tamberlin::ui {
namespace {

constexpr int kArrowsWidth = 15;

QToolButton* arrowButton(Qt::ArrowType arrow, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  button->setFocusPolicy(Qt::NoFocus);
  button->setAutoRepeat(true);
  button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  return button;
}

}  // namespace

StepperField::StepperField(int min, int max, int increment, QWidget* parent)
    : QWidget(parent),
      edit_(new QLineEdit(this)),
      up_(arrowButton(Qt::UpArrow, this)),
      down_(arrowButton(Qt::DownArrow, this)),
      min_(min),
      max_(max),
      increment_(increment),
      position_(min) {
  auto* arrows = new QVBoxLayout;
  arrows->setSpacing(0);
  arrows->addWidget(up_);
  arrows->addWidget(down_);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(edit_, 1);
  row->addLayout(arrows);
  up_->setFixedWidth(kArrowsWidth);
  down_->setFixedWidth(kArrowsWidth);
  connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
  connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
  edit_->setReadOnly(true);
  edit_->installEventFilter(this);
  setFocusProxy(edit_);
  setPosition(min);
}

void StepperField::setPosition(int position) {
  position_ = std::clamp(position, min_, max_);
  edit_->setText(thousands(position_));
}

void StepperField::stepBy(int steps) { setPosition(position_ + steps * increment_); }

bool StepperField::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      stepBy(key == Qt::Key_Up ? 1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

QString thousands(int value) {
  const QString digits = QString::number(value < 0 ? -static_cast<long long>(value) : value);
  QString grouped;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += QLatin1Char(',');
    grouped += digits[i];
  }
  return value < 0 ? QLatin1Char('-') + grouped : grouped;
}

}  // namespace tamberlin::ui
