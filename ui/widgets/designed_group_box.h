#pragma once
// A titled group box of a fixed size whose content begins where the design
// puts it, measured from the box's own corner, however much room the style
// would give the frame and the title. Where the design puts content into the
// title's band (the preferences' preview), the box gives up that band.
#include <QGroupBox>

class QBoxLayout;

namespace tamberlin::ui {

class DesignedGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  DesignedGroupBox(const QString& title, QSize size, QPoint contentAt, QWidget* parent);

  // Takes `content` as the box's layout, its first item at the designed place.
  void setContent(QBoxLayout* content);

 protected:
  // The box works out its frame anew on these; the content follows.
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void placeContent();

  QPoint contentAt_;
};

}  // namespace tamberlin::ui
