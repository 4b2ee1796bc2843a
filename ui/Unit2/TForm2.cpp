/*
 * Builds a fixed-size progress window, centred on the primary screen, and lets its owner force it
 * to paint. The owner changes Label1 and Gauge1 directly and then calls repaintNow(). The window
 * flags and attributes keep it above other windows without taking the keyboard focus from them.
 */
#include "ui/Unit2/TForm2.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include "ui/Unit2/TGauge.h"

namespace {
const char* const kCaption = "Tamberlin";
constexpr int kClientWidth = 262;
constexpr int kClientHeight = 43;
}  // namespace

TForm2::TForm2(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName(QStringLiteral("Form2"));
  setWindowTitle(kCaption);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setFixedSize(kClientWidth, kClientHeight);

  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->move(9, 10);
  Label1->setAttribute(Qt::WA_TransparentForMouseEvents);

  Gauge1 = new TGauge(this);
  Gauge1->setObjectName(QStringLiteral("Gauge1"));
  Gauge1->setGeometry(8, 25, 246, 13);
  Gauge1->setAttribute(Qt::WA_TransparentForMouseEvents);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

// repaint() paints before it returns, whereas update() would wait for the event loop, which a busy
// caller may not reach for some time.
void TForm2::repaintNow() {
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->repaint();
  repaint();
}
