/*
 * Wraps a QStatusBar around a single label, which holds the text itself, so reading and writing
 * the panel go straight to the label and no copy has to be kept in step.
 */
#include "ui/main/TStatusBar.h"

#include <QLabel>

TStatusBar::TStatusBar(const QString& name, int height, bool sunken, bool sizeGrip, QWidget* parent)
    : QStatusBar(parent), panel_(new QLabel(this)) {
  setObjectName(name);
  setFixedHeight(height);
  setSizeGripEnabled(sizeGrip);
  panel_->setObjectName(name + QStringLiteral("Panel"));
  panel_->setAlignment(Qt::AlignCenter);
  if (sunken) panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  // The stretch of 1 gives the label the bar's free width; without it the centred text would sit
  // in a label only as wide as its content.
  addWidget(panel_, 1);
  // The one panel is the whole bar, without the bar's own item frames.
  setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
}

QString TStatusBar::panelText() const { return panel_->text(); }
void TStatusBar::setPanelText(const QString& text) { panel_->setText(text); }
