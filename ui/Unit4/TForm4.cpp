/*
 * Builds the preferences dialog in code and handles its preview, help button and keys. The
 * constructor makes the notebook first, since buildOtherOptions() parents its page to it, then the
 * buttons, then the tab order, which needs all the controls to exist. A click in either radio
 * group, or activation of the window, leads to RadioGroup1Click(), which rebuilds the sample line
 * from both selections. The outcome reaches the caller as accept() or reject(); the control values
 * are left for it to read.
 */
#include "ui/Unit4/TForm4.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <algorithm>
#include <string>
#include <utility>

#include "core/export_lines.h"
#include "platform/help_viewer.h"
#include "ui/Unit4/TDirectoryListBox.h"
#include "ui/Unit4/TRadioGroup.h"
#include "ui/Unit4/TUpDown.h"

namespace {

const char* const kCaption = "Preferences";
const char* const kOpenPage = "Open Directory";
const char* const kSavePage = "Save Directory";
const char* const kOtherPage = "Other Options";
const char* const kListLengthGroup = "Set Maximum List Length";
const char* const kViewGroup = "View Options";
const char* const kMaximise = "Maximise on startup ";
const char* const kColumnsLabel = "Columns showing ";
const char* const kDelimiterGroup = "Set Text Delimiter";
const char* const kScanGroup = "Scan Options";
const char* const kAutosave = "Auto save to file when list maximum reached";
const char* const kSpecifierGroup = "Text Specifier";
const char* const kPreviewGroup = "Current Delimited Text Setting";
const char* const kPreviewWord = "Text";
const char* const kHelpCaption = "&Help";
const char* const kCancelCaption = "&Cancel";
const char* const kCloseCaption = "&Close";
// The position of an item matters: RadioGroup1Click() passes the selected index to delimiterFor(),
// so reordering the items would change which delimiter each one selects. The specifier items below
// depend on quoteFor() in the same way.
const QStringList kDelimiterItems = {QStringLiteral("None"), QStringLiteral(" Text ;"),
                                     QStringLiteral(" Text :"), QStringLiteral(" Text ,")};
const QStringList kSpecifierItems = {QStringLiteral("None"), QStringLiteral("\" Text \""),
                                     QStringLiteral("' Text  '")};

constexpr QSize kClientSize(351, 270);
constexpr QRect kNotebook(0, 0, 351, 233);
constexpr int kFontPixels = 11;
constexpr int kListmaxMin = 100;
constexpr int kListmaxMax = 30000;
constexpr int kListmaxStep = 100;
constexpr int kColumnsMin = 1;
constexpr int kColumnsMax = 3;
constexpr int kPreferencesTopic = 1;

QGroupBox* groupBox(const char* title, const QRect& geometry, QWidget* parent) {
  auto* box = new QGroupBox(QString::fromLatin1(title), parent);
  box->setGeometry(geometry);
  return box;
}

// The caption stands left of the box.
QCheckBox* checkBox(const char* name, const char* caption, const QRect& geometry, QWidget* parent) {
  auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setLayoutDirection(Qt::RightToLeft);
  // The designed width was measured for another font; never cut the caption.
  box->setGeometry(geometry.x(), geometry.y(), std::max(geometry.width(), box->sizeHint().width()),
                   geometry.height());
  return box;
}

// The edit can still be typed in when this returns. It becomes read-only when it is handed to a
// TUpDown, whose constructor sets that.
QLineEdit* readOnlyEdit(const char* name, const QRect& geometry, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(QString::fromLatin1(name));
  edit->setGeometry(geometry);
  return edit;
}

// A button that Enter presses only while it has the focus.
QPushButton* button(const char* name, const char* caption, int left, QWidget* parent) {
  auto* pushButton = new QPushButton(QString::fromLatin1(caption), parent);
  pushButton->setObjectName(QString::fromLatin1(name));
  // Push buttons in a QDialog are auto-default unless told otherwise, and one of them would then
  // answer Enter pressed in another control.
  pushButton->setAutoDefault(false);
  pushButton->setDefault(false);
  pushButton->setGeometry(left, 238, 75, 25);
  return pushButton;
}

}  // namespace

TForm4::TForm4(QString startFolder, HelpViewer& help, QString helpFile, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      startdir_(std::move(startFolder)),
      help_(help),
      helpFile_(std::move(helpFile)) {
  setObjectName(QStringLiteral("Form4"));
  setWindowTitle(QString::fromLatin1(kCaption));
  QFont designed = font();
  designed.setPixelSize(kFontPixels);
  setFont(designed);
  setFixedSize(kClientSize);
  // Modal to the main window only, so the help window stays usable beside it.
  setWindowModality(Qt::WindowModal);

  TabbedNotebook1 = new QTabWidget(this);
  TabbedNotebook1->setObjectName(QStringLiteral("TabbedNotebook1"));
  TabbedNotebook1->setGeometry(kNotebook);
  dir1 = new TDirectoryListBox(TabbedNotebook1);
  dir1->setObjectName(QStringLiteral("dir1"));
  dir2 = new TDirectoryListBox(TabbedNotebook1);
  dir2->setObjectName(QStringLiteral("dir2"));
  TabbedNotebook1->addTab(dir1, QString::fromLatin1(kOpenPage));
  TabbedNotebook1->addTab(dir2, QString::fromLatin1(kSavePage));
  TabbedNotebook1->addTab(buildOtherOptions(), QString::fromLatin1(kOtherPage));
  // Pages are numbered from 0 in the order they were added, so 2 opens the dialog on the options
  // page.
  TabbedNotebook1->setCurrentIndex(2);
  buildButtons();
  setTabOrderChain();

  for (TDirectoryListBox* list : {dir1, dir2}) {
    // The callback is optional and is looked up at the time of the failure, so it can be set after
    // construction. Calling an empty std::function would throw, hence the test.
    connect(list, &TDirectoryListBox::openFailed, this, [this](const QString& message) {
      if (reportFailure) reportFailure(message.toStdString());
    });
  }
  // Both groups share one handler because the preview depends on both selections, whichever of
  // them was clicked.
  connect(RadioGroup1, &TRadioGroup::itemClicked, this, &TForm4::RadioGroup1Click);
  connect(RadioGroup2, &TRadioGroup::itemClicked, this, &TForm4::RadioGroup1Click);
  // The button numbers do not follow the order on screen: Button1 accepts, Button3 rejects, and
  // Button2 leaves the dialog open.
  connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
  connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &QDialog::reject);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The center of the 351 by 270 box lies at (175, 134) from its corner; taking that from the
    // screen's center gives the corner's position.
    move(screen->availableGeometry().center() - rect().center());
  }
}

// Returns the page for the constructor to add to the notebook. Controls inside a group are placed
// relative to that group's corner, not to the page, so moving a group moves its contents with it.
QWidget* TForm4::buildOtherOptions() {
  auto* page = new QWidget(TabbedNotebook1);
  page->setObjectName(QStringLiteral("OtherOptions"));

  QGroupBox* listLength = groupBox(kListLengthGroup, {0, 8, 150, 51}, page);
  Edit1 = readOnlyEdit("Edit1", {68, 20, 45, 21}, listLength);
  // The edit must exist first, because the TUpDown constructor writes the minimum into it: Edit1
  // shows 100 until a position is set. The arrows touch the edit's right side, at 68 + 45 = 113.
  UpDown1 = new TUpDown(Edit1, kListmaxMin, kListmaxMax, kListmaxStep, listLength);
  UpDown1->setObjectName(QStringLiteral("UpDown1"));
  UpDown1->setGeometry(113, 20, 15, 21);

  QGroupBox* view = groupBox(kViewGroup, {0, 60, 150, 83}, page);
  CheckBox3 = checkBox("CheckBox3", kMaximise, {8, 22, 118, 17}, view);
  auto* columnsLabel = new QLabel(QString::fromLatin1(kColumnsLabel), view);
  columnsLabel->move(8, 56);
  Edit2 = readOnlyEdit("Edit2", {112, 48, 16, 21}, view);
  // Columns go from 1 to 3 in single steps, and the arrows again start where the edit ends, at 112
  // + 16 = 128.
  UpDown2 = new TUpDown(Edit2, kColumnsMin, kColumnsMax, 1, view);
  UpDown2->setObjectName(QStringLiteral("UpDown2"));
  UpDown2->setGeometry(128, 48, 15, 21);

  RadioGroup1 = new TRadioGroup(QString::fromLatin1(kDelimiterGroup), kDelimiterItems, page);
  RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
  RadioGroup1->setGeometry(153, 8, 96, 101);

  QGroupBox* scan = groupBox(kScanGroup, {2, 144, 339, 57}, page);
  CheckBox1 = checkBox("CheckBox1", kAutosave, {52, 32, 257, 17}, scan);

  RadioGroup2 = new TRadioGroup(QString::fromLatin1(kSpecifierGroup), kSpecifierItems, page);
  RadioGroup2->setObjectName(QStringLiteral("RadioGroup2"));
  RadioGroup2->setGeometry(252, 8, 89, 101);

  QGroupBox* preview = groupBox(kPreviewGroup, {154, 112, 187, 31}, page);
  // Made without text; the first activation of the window fills it.
  Label1 = new QLabel(preview);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Label1->move(64, 14);
  return page;
}

void TForm4::buildButtons() {
  // Each button is 75 wide, so the left edges 123, 198 and 273 make them touch, and the last one
  // ends at 348 within the width of 351.
  Button2 = button("Button2", kHelpCaption, 123, this);
  Button3 = button("Button3", kCancelCaption, 198, this);
  Button1 = button("Button1", kCloseCaption, 273, this);
}

void TForm4::setTabOrderChain() {
  // Each radio button enters the chain on its own, in item order, between the controls around its
  // group.
  const auto items = [](const TRadioGroup* group) {
    QList<QWidget*> buttons;
    for (int i = 0; i < group->count(); ++i) buttons << group->item(i);
    return buttons;
  };
  // The TUpDown controls are left out on purpose: their arrow buttons refuse the focus, and the
  // keyboard steps them through Edit1 and Edit2. Button1 comes before the others here although it
  // stands rightmost.
  const QList<QWidget*> chain =
      QList<QWidget*>{TabbedNotebook1, dir1, dir2, Edit1, CheckBox3, Edit2} + items(RadioGroup1) +
      QList<QWidget*>{CheckBox1} + items(RadioGroup2) + QList<QWidget*>{Button1, Button2, Button3};
  // setTabOrder() links only two widgets, so the chain is joined pair by pair from the front.
  // Linking the pairs in another order could break links already made.
  for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

void TForm4::RadioGroup1Click() {
  // An item index outside the tables (no item selected) maps to nothing.
  std::string specifier;
  // The index is passed as decimal text, so the third item goes in as "2", and the result comes
  // back through the second argument.
  tamberlin::quoteFor(std::to_string(RadioGroup2->itemIndex()), specifier);
  std::string delimiter;
  tamberlin::delimiterFor(std::to_string(RadioGroup1->itemIndex()), delimiter);
  Label1->setText(
      QString::fromStdString(tamberlin::delimitedLine(kPreviewWord, specifier, delimiter)));
  // The length of the sample changes with the selection, and the label would otherwise keep its
  // former size and could cut the text.
  Label1->adjustSize();
}

void TForm4::Button2Click() {
  // A failure to change back is of no concern: the request is made all the same.
  QDir::setCurrent(startdir_);
  // Comes after the change of folder because a relative help file path would otherwise depend on
  // whichever folder is current at the time.
  help_.showTopic(helpFile_, kPreferencesTopic);
}

bool TForm4::event(QEvent* event) {
  // The caller can set the radio groups without a click, so the preview is brought up to date when
  // the window is activated. The event still goes on to QDialog.
  if (event->type() == QEvent::WindowActivate) RadioGroup1Click();
  return QDialog::event(event);
}

void TForm4::keyPressEvent(QKeyEvent* event) {
  // Enter and Escape are dealt with here and kept from QDialog, which would click a default button
  // for the one and reject the dialog for the other. With no focused widget, or one that is not a
  // push button, the cast gives null and Enter does nothing.
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // No button is the default: Enter presses only the button that has the focus.
      if (auto* focused = qobject_cast<QPushButton*>(focusWidget())) focused->click();
      event->accept();
      return;
    case Qt::Key_Escape:
      // No button is the cancel button.
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}
