/*
 * Builds a status bar around a single label and passes the panel text straight to and from it, so
 * the label holds the only copy.
 */
#include "ui/widgets/panel_status_bar.h"

#include <QLabel>

namespace tamberlin::ui {

PanelStatusBar::PanelStatusBar(const QString& name, int height, Look look, QWidget* parent)
    : QStatusBar(parent), panel_(new QLabel(this)) {
  const bool sunken = look == Look::SunkenWithGrip;
  setObjectName(name);
  setFixedHeight(height);
  setSizeGripEnabled(sunken);
  // The label's name derives from the bar's, as "scan" gives "scanPanel", so the two can be looked
  // up or styled apart.
  panel_->setObjectName(name + QStringLiteral("Panel"));
  panel_->setAlignment(Qt::AlignCenter);
  if (sunken) panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  addWidget(panel_, 1);
  // The one panel is the whole bar, without the bar's own item frames.
  setStyleSheet(QStringLiteral("QStatusBar::item { border: none; }"));
}

QString PanelStatusBar::panelText() const { return panel_->text(); }
void PanelStatusBar::setPanelText(const QString& text) { panel_->setText(text); }

}  // namespace tamberlin::ui
