// The toolbar's pictures: a disabled button looks disabled, grey and faint over
// the button face, whatever colours its picture is drawn in.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QToolButton>

#include "ui/main_window/command_table.h"
#include "ui/main_window/toolbar_pictures.h"
#include "window_fixture.h"

namespace tamberlin::ui {
namespace {

constexpr QSize kPicture(20, 20);
// Over the button face, no point of a disabled picture is darker than this
// grey; an enabled picture shows darker ink than this.
constexpr int kFaintestDark = 150;

// The picture laid over the button face, as the user sees it.
QImage overButtonFace(const QPixmap& picture) {
  QImage seen(picture.size(), QImage::Format_RGB32);
  seen.fill(QApplication::palette().color(QPalette::Disabled, QPalette::Button));
  QPainter painter(&seen);
  painter.drawPixmap(0, 0, picture);
  return seen;
}

struct Look {
  int darkest = 255;
  bool coloured = false;
};

Look lookOf(const QImage& image, const QRect& area) {
  Look look;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor colour = image.pixelColor(x, y);
      look.darkest = std::min(look.darkest, qGray(colour.rgb()));
      if (colour.red() != colour.green() || colour.green() != colour.blue()) look.coloured = true;
    }
  }
  return look;
}

class DisabledPicture : public ::testing::TestWithParam<Picture> {};

TEST_P(DisabledPicture, IsGreyAndFaintWhereTheEnabledOneIsDark) {
  const QIcon icon = toolbarPicture(GetParam());
  const QRect whole(QPoint(0, 0), kPicture);
  const Look enabled = lookOf(overButtonFace(icon.pixmap(kPicture, QIcon::Normal)), whole);
  const Look disabled = lookOf(overButtonFace(icon.pixmap(kPicture, QIcon::Disabled)), whole);
  EXPECT_LT(enabled.darkest, kFaintestDark);
  EXPECT_GE(disabled.darkest, kFaintestDark);
  EXPECT_FALSE(disabled.coloured);
  // Still a picture, not an empty square.
  const QColor face = QApplication::palette().color(QPalette::Disabled, QPalette::Button);
  EXPECT_LT(disabled.darkest, qGray(face.rgb()));
}

INSTANTIATE_TEST_SUITE_P(Pictures, DisabledPicture,
                         ::testing::Values(Picture::Add, Picture::Remove, Picture::Scan,
                                           Picture::Clear, Picture::Find, Picture::All,
                                           Picture::Invert, Picture::Copy, Picture::SelectNone,
                                           Picture::Delete),
                         [](const auto& info) {
                           return std::to_string(static_cast<int>(info.param));
                         });

// The buttons as they are painted: with an empty list the list commands are
// disabled and their pictures faint; the file commands stay dark.
TEST(ToolbarButtons, EveryDisabledButtonLooksDisabled) {
  WindowFixture window;
  window.open();
  const QList<QToolButton*> buttons = window.toolbar().findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 10);
  int disabledSeen = 0;
  for (QToolButton* button : buttons) {
    const QImage painted = button->grab().toImage();
    const QSize icon = button->iconSize();
    const QRect picture((button->width() - icon.width()) / 2, 2, icon.width(), icon.height());
    const Look look = lookOf(painted, picture);
    const std::string name = button->objectName().toStdString();
    if (button->isEnabled()) {
      EXPECT_LT(look.darkest, kFaintestDark) << name;
    } else {
      ++disabledSeen;
      EXPECT_GE(look.darkest, kFaintestDark) << name;
      EXPECT_FALSE(look.coloured) << name;
    }
  }
  EXPECT_EQ(disabledSeen, 6);  // Find, All, Invert, Copy, None, Delete
}

}  // namespace
}  // namespace tamberlin::ui
