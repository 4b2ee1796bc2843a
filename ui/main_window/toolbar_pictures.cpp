/*
 * Paints each toolbar icon from plain shapes on a small transparent pixmap. draw chooses the
 * shapes for a Picture, and later shapes cover earlier ones, so the order of calls within a case
 * matters. The helpers leave their pen and brush set in the shared painter. toolbarPicture then
 * derives the faded copy from the finished pixmap and puts both into one QIcon.
 */
#include "ui/main_window/toolbar_pictures.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "ui/main_window/command_table.h"

namespace tamberlin::ui {
namespace {

constexpr int kSide = 20;
const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 240);
const QColor kGreen(0, 140, 0);
const QColor kRed(200, 0, 0);
const QColor kBlue(0, 0, 160);
const QColor kSelection(0, 0, 128);
// A disabled picture's greys lie between this and white, at this opacity (of 255).
constexpr int kDisabledFloor = 128;
constexpr int kDisabledOpacity = 128;

void page(QPainter& p, const QRect& r) {
  p.setPen(QPen(kInk, 1));
  p.setBrush(kPaper);
  p.drawRect(r);
  // For the page at (2, 1) sized 11 by 15, the ruled lines fall on y = 4, 7, 10 and 13.
  for (int y = r.top() + 3; y < r.bottom() - 1; y += 3) {
    p.drawLine(r.left() + 2, y, r.right() - 2, y);
  }
}

// Both strokes are centred on (14, 15), so the minus is the plus without its upright.
void sign(QPainter& p, const QColor& colour, bool plus) {
  p.setPen(QPen(colour, 3, Qt::SolidLine, Qt::FlatCap));
  p.drawLine(10, 15, 18, 15);
  if (plus) p.drawLine(14, 11, 14, 19);
}

void magnifier(QPainter& p) {
  p.setPen(QPen(kInk, 2));
  p.setBrush(QColor(200, 230, 255));
  p.drawEllipse(QRect(6, 3, 9, 9));
  p.setPen(QPen(kInk, 3, Qt::SolidLine, Qt::RoundCap));
  p.drawLine(14, 11, 18, 16);
}

void rows(QPainter& p, const QList<bool>& selected) {
  for (int i = 0; i < selected.size(); ++i) {
    // Four rows start at y = 2, 7, 12 and 17; a fifth would start at 22, outside the picture.
    const QRect row(2, 2 + i * 5, 16, 4);
    p.setPen(QPen(kInk, 1));
    p.setBrush(selected[i] ? kSelection : kPaper);
    p.drawRect(row);
  }
}

void draw(QPainter& p, Picture picture) {
  switch (picture) {
    case Picture::Add:
      page(p, QRect(2, 1, 11, 15));
      sign(p, kGreen, true);
      break;
    case Picture::Remove:
      page(p, QRect(2, 1, 11, 15));
      sign(p, kRed, false);
      break;
    case Picture::Scan:
      page(p, QRect(1, 1, 12, 16));
      p.setPen(QPen(kBlue, 2));
      p.drawLine(0, 9, 19, 9);
      // page left the paper brush set, so the arrowhead needs its own fill.
      p.setBrush(kBlue);
      p.drawPolygon(QPolygon({QPoint(15, 5), QPoint(19, 9), QPoint(15, 13)}));
      break;
    case Picture::Clear:
      page(p, QRect(3, 1, 13, 17));
      p.setPen(QPen(kRed, 2));
      p.drawLine(5, 4, 14, 15);
      p.drawLine(14, 4, 5, 15);
      break;
    case Picture::Find:
      page(p, QRect(1, 4, 10, 13));
      magnifier(p);
      break;
    case Picture::All:
      rows(p, {true, true, true, true});
      break;
    case Picture::Invert:
      rows(p, {true, false, true, false});
      break;
    case Picture::SelectNone:
      rows(p, {false, false, false, false});
      break;
    case Picture::Copy:
      page(p, QRect(1, 1, 10, 13));
      page(p, QRect(8, 6, 10, 13));
      break;
    case Picture::Delete:
      p.setPen(QPen(kRed, 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(4, 4, 16, 16);
      p.drawLine(16, 4, 4, 16);
      break;
    case Picture::None:
      break;
  }
}

// The picture of a disabled button: grey, light and faint. Qt's own disabled
// look keeps dark colours dark, so that pictures drawn in navy or ink alone
// ("All", "Invert") looked as enabled as ever.
QPixmap disabledLook(const QPixmap& picture) {
  // This format stores colour apart from opacity, so the grey below comes from a pixel's true
  // colour even at a half-transparent edge, and each pixel can be read as a QRgb.
  QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // Black becomes 128 and white stays 255. The navy of a selected row has a qGray of 20, which
      // gives 128 + 20 * 127 / 255 = 137.
      const int grey = kDisabledFloor + qGray(line[x]) * (255 - kDisabledFloor) / 255;
      line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * kDisabledOpacity / 255);
    }
  }
  return QPixmap::fromImage(image);
}

}  // namespace

QIcon toolbarPicture(Picture picture) {
  QPixmap pixmap(kSide, kSide);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  draw(painter, picture);
  // The painter must let go of the pixmap before it is copied into the icon and read back.
  painter.end();
  QIcon icon(pixmap);
  icon.addPixmap(disabledLook(pixmap), QIcon::Disabled);
  return icon;
}

}  // namespace tamberlin::ui
