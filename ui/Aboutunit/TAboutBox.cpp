/*
 * Builds a fixed-size dialog from widgets placed at hard-coded pixel positions, with a title that
 * is filled in late. The constructor only stores the title and leaves Label1 empty; when the
 * window is activated, event() calls FormActivate(), which puts the stored title into the label.
 * Button1 ends the dialog through accept().
 */
#include "ui/Aboutunit/TAboutBox.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <utility>

namespace {

const char* const kCaption = "About";
const char* const kVersion = "Version 2.04";
const char* const kOk = "&OK";
constexpr QSize kClientSize(233, 146);
constexpr int kFontPixels = 11;
constexpr int kTitlePixels = 13;

}  // namespace

TAboutBox::TAboutBox(QString applicationTitle, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      applicationTitle_(std::move(applicationTitle)) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QString::fromLatin1(kCaption));
  QFont designed = font();
  designed.setPixelSize(kFontPixels);
  setFont(designed);
  setFixedSize(kClientSize);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont title = designed;
  title.setBold(true);
  title.setPixelSize(kTitlePixels);
  Label1->setFont(title);
  Label1->move(16, 4);

  Label2 = new QLabel(QString::fromLatin1(kVersion), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->move(16, 23);

  Bevel1 = new QFrame(this);
  Bevel1->setObjectName(QStringLiteral("Bevel1"));
  Bevel1->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  Bevel1->setGeometry(16, 60, 193, 2);

  Button1 = new QPushButton(QString::fromLatin1(kOk), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(77, 113, 75, 25);
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  Button1->setFocus();

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // rect() starts at (0, 0), so its center is the offset from corner to middle: (116, 72) for
    // 233 by 146. The fixed size must be set before this.
    move(screen->availableGeometry().center() - rect().center());
  }
}

void TAboutBox::FormActivate() {
  Label1->setText(applicationTitle_);
  // A label outside a layout keeps its size when its text changes, so a long title would be cut
  // off.
  Label1->adjustSize();
}

bool TAboutBox::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return QDialog::event(event);
}
