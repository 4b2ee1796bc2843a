/*
 * Steps a bounded number and shows it in an edit that belongs to someone else. Arrow clicks and
 * the Up and Down keys caught by the event filter both go through stepBy() to setPosition(), the
 * one place that limits the value and rewrites the text.
 */
#include "ui/Unit4/TUpDown.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

TUpDown::TUpDown(QLineEdit* associate, int min, int max, int increment, QWidget* parent)
    : QWidget(parent),
      associate_(associate),
      min_(min),
      max_(max),
      increment_(increment),
      position_(min) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  up_ = new QToolButton(this);
  down_ = new QToolButton(this);
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  for (QToolButton* button : {up_, down_}) {
    // Clicking an arrow leaves the focus where it was, and holding one down repeats the clicked
    // signal and so the step.
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    column->addWidget(button);
  }
  connect(up_, &QToolButton::clicked, this, [this] { stepBy(1); });
  connect(down_, &QToolButton::clicked, this, [this] { stepBy(-1); });
  associate_->setReadOnly(true);
  associate_->installEventFilter(this);
  setPosition(min);
}

void TUpDown::setPosition(int position) {
  // std::clamp() needs min_ to be no greater than max_. With a range of 100 to 30000, a step of
  // 100 down from 100 asks for 0 and stays at 100.
  position_ = std::clamp(position, min_, max_);
  associate_->setText(thousands(position_));
}

void TUpDown::stepBy(int steps) { setPosition(position_ + steps * increment_); }

bool TUpDown::eventFilter(QObject* watched, QEvent* event) {
  if (watched == associate_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      stepBy(key == Qt::Key_Up ? 1 : -1);
      // Returning true keeps the key from the edit; other keys pass through.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

QString thousands(int value) {
  // Widened before negation, because the smallest int has no positive counterpart in int.
  const QString digits = QString::number(value < 0 ? -static_cast<long long>(value) : value);
  QString grouped;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    // A comma goes in where a multiple of three digits remains: "30000" gets it at i = 2, with 3
    // left.
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += QLatin1Char(',');
    grouped += digits[i];
  }
  return value < 0 ? QLatin1Char('-') + grouped : grouped;
}
