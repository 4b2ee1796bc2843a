/*
 * Builds a small fixed-size box from plain Qt widgets in the constructor, and closes it through
 * QDialog::accept when the button is clicked. The title label starts out empty: the constructor
 * only stores the text, and event() copies it in on activation before handing the event to
 * QDialog. The pixel constants add up to the client area exactly, so none of them can change
 * alone.
 */
#include "ui/dialogs/about_dialog.h"

#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <utility>

namespace tamberlin::ui {
namespace {

const char* const kCaption = "About";
const char* const kVersion = "Version 2.04";
const char* const kOk = "&OK";
constexpr QSize kClientSize(233, 146);
constexpr int kFontPixels = 11;
constexpr int kTitlePixels = 13;
// The designed places, top to bottom: the title at 4, the version at 23, the
// rule at 60 and the button at 113, all but the button 16 pixels in; the rule
// is 193 pixels wide, the button 75 by 25 at 77 from the left.
constexpr QMargins kMargins(16, 4, 24, 8);
// Places follow by adding up from the top margin: 4 + 19 puts the version at 23, 23 + 15 + 22 the
// rule at 60 and 60 + 2 + 51 the button at 113; then 113 + 25 + 8 reaches the client height of
// 146.
constexpr int kTitleHeight = 19;
constexpr int kVersionHeight = 15;
constexpr int kAboveRule = 22;
constexpr int kRuleHeight = 2;
constexpr int kAboveButton = 51;
constexpr int kButtonIndent = 61;
constexpr QSize kButtonSize(75, 25);

QLabel* label(const char* name, int height, QWidget* parent) {
  auto* shown = new QLabel(parent);
  shown->setObjectName(QString::fromLatin1(name));
  shown->setFixedHeight(height);
  return shown;
}

}  // namespace

AboutDialog::AboutDialog(QString applicationTitle, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      applicationTitle_(std::move(applicationTitle)) {
  setObjectName(QStringLiteral("aboutDialog"));
  setWindowTitle(QString::fromLatin1(kCaption));
  QFont designed = font();
  designed.setPixelSize(kFontPixels);
  setFont(designed);
  setFixedSize(kClientSize);

  title_ = label("title", kTitleHeight, this);
  // Copied from the dialog's font, so that only weight and size differ from what the version label
  // inherits.
  QFont bold = designed;
  bold.setBold(true);
  bold.setPixelSize(kTitlePixels);
  title_->setFont(bold);
  QLabel* version = label("version", kVersionHeight, this);
  version->setText(QString::fromLatin1(kVersion));
  auto* rule = new QFrame(this);
  rule->setObjectName(QStringLiteral("rule"));
  rule->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  rule->setFixedHeight(kRuleHeight);
  auto* ok = new QPushButton(QString::fromLatin1(kOk), this);
  ok->setObjectName(QStringLiteral("okButton"));
  ok->setFixedSize(kButtonSize);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttonRow = new QHBoxLayout;
  buttonRow->addSpacing(kButtonIndent);
  buttonRow->addWidget(ok);
  buttonRow->addStretch(1);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(kMargins);
  column->setSpacing(0);
  column->addWidget(title_);
  column->addWidget(version);
  column->addSpacing(kAboveRule);
  column->addWidget(rule);
  column->addSpacing(kAboveButton);
  column->addLayout(buttonRow);
  column->addStretch(1);
  ok->setFocus();

  // Relies on the fixed size set above: rect().center() is (116, 72) for 233 by 146, and taking
  // that from the screen's centre gives the top left corner.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

bool AboutDialog::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) title_->setText(applicationTitle_);
  return QDialog::event(event);
}

}  // namespace tamberlin::ui
