/*
 * Builds a tabbed dialog once, in its constructor, and then moves values between a
 * PreferenceChoices and the controls. Values enter through setChoices() and leave through
 * choices(), with no copy kept in between. A click in the delimiter or specifier group and each
 * activation of the window lead to updatePreview(), which runs the export's own line functions on
 * a sample word. The keys Enter and Escape are taken out of QDialog's hands in keyPressEvent(),
 * and the tab order is set by an explicit list.
 */
#include "ui/dialogs/preferences_dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <utility>

#include "core/export_lines.h"
#include "ui/widgets/designed_group_box.h"
#include "ui/widgets/folder_list.h"
#include "ui/widgets/radio_group.h"
#include "ui/widgets/stepper_field.h"

namespace tamberlin::ui {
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
const char* const kDecompress = "Look inside compressed files and archives";
const char* const kSpecifierGroup = "Text Specifier";
const char* const kFormsGroup = "Address forms";
const char* const kPreviewGroup = "Current Delimited Text Setting";
const char* const kPreviewWord = "Text";
const char* const kHelpCaption = "&Help";
const char* const kCancelCaption = "&Cancel";
const char* const kCloseCaption = "&Close";
// The position in each of these lists is the item index that setChoices() takes and choices()
// returns, and updatePreview() hands the delimiter and specifier positions on to delimiterFor()
// and quoteFor(). Moving an entry would therefore change what an index means: among the delimiters
// 0 is "None" and 2 is the colon.
const QStringList kDelimiterItems = {QStringLiteral("None"), QStringLiteral(" Text ;"),
                                     QStringLiteral(" Text :"), QStringLiteral(" Text ,")};
const QStringList kSpecifierItems = {QStringLiteral("None"), QStringLiteral("\" Text \""),
                                     QStringLiteral("' Text  '")};
const QStringList kFormsItems = {QStringLiteral("Classic (http:, ftp:)"),
                                 QStringLiteral("Modern (https, query strings, mailto)")};

// The address forms group below the scan options, and the decompress row
// within them, make the dialog taller than the rest of the page needs.
constexpr int kDecompressRow = 18;
// The heights add up with no slack: the notebook takes 294 + 18 = 312, and 5 pixels of gap, 25 of
// button and 7 of bottom margin bring that to 349, which is the 331 + 18 of the client area.
// Changing one of them means changing another.
constexpr QSize kClientSize(351, 331 + kDecompressRow);
constexpr QSize kNotebookSize(351, 294 + kDecompressRow);
constexpr int kFontPixels = 11;
constexpr int kListmaxMin = 100;
constexpr int kListmaxMax = 30000;
constexpr int kListmaxStep = 100;
constexpr int kColumnsMin = 1;
constexpr int kColumnsMax = 3;
constexpr int kPreferencesTopic = 1;
// Counted from zero, so it depends on the order of the addTab() calls in the constructor: the
// third page added is 2.
constexpr int kOtherOptionsPage = 2;

// The designed places on "Other Options", in pixels within the page: a left
// column of two groups, the two radio groups side by side with the preview
// below them, and the scan options across the bottom.
constexpr QSize kListLengthSize(150, 51);
// Both columns of the upper part come out equally high, 51 + 1 + 83 = 135 on the left and 101 + 3
// + 31 = 135 on the right. Together they are 150 + 3 + 96 + 3 + 89 = 341 wide, and the scan and
// forms groups end on the same edge, 2 + 339 = 341.
constexpr QSize kViewSize(150, 83);
constexpr QSize kDelimiterSize(96, 101);
constexpr QSize kSpecifierSize(89, 101);
constexpr QSize kPreviewSize(187, 31);
constexpr QSize kScanSize(339, 57 + kDecompressRow);
constexpr QSize kFormsSize(339, 60);
constexpr int kPageTop = 8;
constexpr int kBetweenColumns = 3;
constexpr int kPreviewIndent = 1;
constexpr int kScanIndent = 2;
constexpr int kBelowGroups = 1;
constexpr QSize kListMaxFieldSize(60, 21);
constexpr QSize kColumnsFieldSize(31, 21);
constexpr QSize kMaximiseSize(118, 17);
constexpr QSize kAutosaveSize(257, 17);
constexpr int kColumnsLabelWidth = 104;
constexpr int kBelowMaximise = 9;
// Where each group's content begins inside it.
constexpr QPoint kListMaxFieldAt(68, 20);
constexpr QPoint kMaximiseAt(8, 22);
constexpr QPoint kAutosaveAt(52, 32);
// The decompress box stands under the autosave box, as wide, so that both boxes
// line up on the right.
constexpr int kBelowAutosave = kDecompressRow - kAutosaveSize.height();
constexpr QPoint kPreviewAt(64, 14);
// The buttons along the bottom, 75 by 25, their right edge 3 pixels from the side.
constexpr QSize kButtonSize(75, 25);
constexpr int kAboveButtons = 5;
constexpr QMargins kButtonRowMargins(0, 0, 3, 7);

DesignedGroupBox* groupBox(const char* title, QSize size, QPoint contentAt, QWidget* parent) {
  return new DesignedGroupBox(QString::fromLatin1(title), size, contentAt, parent);
}

// The caption stands left of the box.
QCheckBox* checkBox(const char* name, const char* caption, QSize size, QWidget* parent) {
  auto* box = new QCheckBox(QString::fromLatin1(caption), parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setLayoutDirection(Qt::RightToLeft);
  // The designed width was measured for another font; never cut the caption.
  box->setFixedSize(std::max(size.width(), box->sizeHint().width()), size.height());
  return box;
}

StepperField* stepperField(const char* name, int min, int max, int step, QSize size,
                           QWidget* parent) {
  auto* field = new StepperField(min, max, step, parent);
  field->setObjectName(QString::fromLatin1(name));
  field->setFixedSize(size);
  return field;
}

// A button that Enter presses only while it has the focus.
QPushButton* button(const char* name, const char* caption, QWidget* parent) {
  auto* pushButton = new QPushButton(QString::fromLatin1(caption), parent);
  pushButton->setObjectName(QString::fromLatin1(name));
  // A push button inside a QDialog is auto-default unless told otherwise, and QDialog would then
  // choose one for Enter. With both properties off, the choice is left to keyPressEvent().
  pushButton->setAutoDefault(false);
  pushButton->setDefault(false);
  pushButton->setFixedSize(kButtonSize);
  return pushButton;
}

FolderList* folderList(const char* name, QWidget* parent) {
  auto* list = new FolderList(parent);
  list->setObjectName(QString::fromLatin1(name));
  return list;
}

}  // namespace

// `help` is held by reference and has to outlive the dialog, while `reportFailure` is copied into
// the connection of each folder list. The control pointers have no initial value: this body and
// the two build functions set them, so the tab order and the connections can only come after those
// calls.
PreferencesDialog::PreferencesDialog(QString startFolder, platform::HelpViewer& help,
                                     QString helpFile,
                                     std::function<void(const std::string&)> reportFailure,
                                     QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      startFolder_(std::move(startFolder)),
      help_(help),
      helpFile_(std::move(helpFile)) {
  setObjectName(QStringLiteral("preferencesDialog"));
  setWindowTitle(QString::fromLatin1(kCaption));
  QFont designed = font();
  designed.setPixelSize(kFontPixels);
  setFont(designed);
  setFixedSize(kClientSize);
  // Modal to the main window only, so the help window stays usable beside it.
  setWindowModality(Qt::WindowModal);

  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("pages"));
  pages_->setFixedSize(kNotebookSize);
  // pages_ has to exist by now, as it is the parent given to the folder lists and to the page made
  // in buildOtherOptions().
  openFolderList_ = folderList("openFolderList", pages_);
  saveFolderList_ = folderList("saveFolderList", pages_);
  pages_->addTab(openFolderList_, QString::fromLatin1(kOpenPage));
  pages_->addTab(saveFolderList_, QString::fromLatin1(kSavePage));
  pages_->addTab(buildOtherOptions(), QString::fromLatin1(kOtherPage));
  pages_->setCurrentIndex(kOtherOptionsPage);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(kAboveButtons);
  column->addWidget(pages_);
  column->addLayout(buildButtons());
  setTabOrderChain();

  for (FolderList* list : {openFolderList_, saveFolderList_}) {
    connect(list, &FolderList::openFailed, this,
            [reportFailure](const QString& message) { reportFailure(message.toStdString()); });
  }
  // Just these two groups shape the preview. The address forms are left unconnected because
  // updatePreview() does not read them.
  connect(delimiterChoice_, &RadioGroup::itemClicked, this, &PreferencesDialog::updatePreview);
  connect(quoteChoice_, &RadioGroup::itemClicked, this, &PreferencesDialog::updatePreview);
  connect(closeButton_, &QPushButton::clicked, this, &QDialog::accept);
  connect(helpButton_, &QPushButton::clicked, this, &PreferencesDialog::showHelp);
  connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

  // setFixedSize() has already given rect() its final 351 by 349, so taking its centre, (175,
  // 174), from the screen's centre gives the corner to move to. With no primary screen the
  // position is left to the window system.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
}

// Creates the controls group by group and only then nests the layouts that place the groups,
// ending in pageColumn, the one installed on the page itself. The layouts that arrange the groups
// have no parent until addLayout() hands them to an outer one, which then owns them. The stretches
// that end the rows and the page take up spare room, so the fixed-size groups stay at the top
// left.
QWidget* PreferencesDialog::buildOtherOptions() {
  auto* page = new QWidget(pages_);
  page->setObjectName(QStringLiteral("otherOptions"));

  DesignedGroupBox* listLength = groupBox(kListLengthGroup, kListLengthSize, kListMaxFieldAt, page);
  listMaxField_ = stepperField("listMaxField", kListmaxMin, kListmaxMax, kListmaxStep,
                               kListMaxFieldSize, listLength);
  auto* listLengthRow = new QHBoxLayout;
  listLengthRow->addWidget(listMaxField_);
  listLength->setContent(listLengthRow);

  DesignedGroupBox* view = groupBox(kViewGroup, kViewSize, kMaximiseAt, page);
  maximiseOnStart_ = checkBox("maximiseOnStart", kMaximise, kMaximiseSize, view);
  auto* columnsLabel = new QLabel(QString::fromLatin1(kColumnsLabel), view);
  columnsLabel->setFixedWidth(kColumnsLabelWidth);
  columnsField_ =
      stepperField("columnsField", kColumnsMin, kColumnsMax, 1, kColumnsFieldSize, view);
  auto* columnsRow = new QHBoxLayout;
  columnsRow->setSpacing(0);
  columnsRow->addWidget(columnsLabel);
  columnsRow->addWidget(columnsField_);
  columnsRow->addStretch(1);
  auto* viewColumn = new QVBoxLayout;
  viewColumn->setSpacing(0);
  viewColumn->addWidget(maximiseOnStart_);
  viewColumn->addSpacing(kBelowMaximise);
  viewColumn->addLayout(columnsRow);
  view->setContent(viewColumn);

  delimiterChoice_ = new RadioGroup(QString::fromLatin1(kDelimiterGroup), kDelimiterItems, page);
  delimiterChoice_->setObjectName(QStringLiteral("delimiterChoice"));
  delimiterChoice_->setFixedSize(kDelimiterSize);
  quoteChoice_ = new RadioGroup(QString::fromLatin1(kSpecifierGroup), kSpecifierItems, page);
  quoteChoice_->setObjectName(QStringLiteral("quoteChoice"));
  quoteChoice_->setFixedSize(kSpecifierSize);

  DesignedGroupBox* previewGroup = groupBox(kPreviewGroup, kPreviewSize, kPreviewAt, page);
  preview_ = new QLabel(previewGroup);
  preview_->setObjectName(QStringLiteral("preview"));
  QFont bold = preview_->font();
  bold.setBold(true);
  preview_->setFont(bold);
  auto* previewRow = new QHBoxLayout;
  previewRow->addWidget(preview_);
  previewGroup->setContent(previewRow);

  DesignedGroupBox* scan = groupBox(kScanGroup, kScanSize, kAutosaveAt, page);
  autosaveOverflow_ = checkBox("autosaveOverflow", kAutosave, kAutosaveSize, scan);
  decompress_ = checkBox("decompress", kDecompress, kAutosaveSize, scan);
  // Either box may have been widened to fit its caption, so both get the larger width. If the
  // decompress box needed 270 and the autosave box kept 257, the first line leaves 270 and the
  // second raises the autosave box to it; in the opposite case the first line does the raising.
  // Since the indicator sits at the right edge, unequal widths would put the boxes out of line.
  decompress_->setFixedWidth(std::max(decompress_->width(), autosaveOverflow_->width()));
  autosaveOverflow_->setFixedWidth(decompress_->width());
  auto* scanColumn = new QVBoxLayout;
  scanColumn->setSpacing(kBelowAutosave);
  scanColumn->addWidget(autosaveOverflow_);
  scanColumn->addWidget(decompress_);
  scan->setContent(scanColumn);

  formsChoice_ = new RadioGroup(QString::fromLatin1(kFormsGroup), kFormsItems, page);
  formsChoice_->setObjectName(QStringLiteral("formsChoice"));
  formsChoice_->setFixedSize(kFormsSize);

  auto* leftColumn = new QVBoxLayout;
  leftColumn->setSpacing(kBelowGroups);
  leftColumn->addWidget(listLength);
  leftColumn->addWidget(view);
  auto* choices = new QHBoxLayout;
  choices->setSpacing(kBetweenColumns);
  choices->addWidget(delimiterChoice_);
  choices->addWidget(quoteChoice_);
  auto* previewRowOnPage = new QHBoxLayout;
  previewRowOnPage->addSpacing(kPreviewIndent);
  previewRowOnPage->addWidget(previewGroup);
  auto* rightColumn = new QVBoxLayout;
  rightColumn->setSpacing(kBetweenColumns);
  rightColumn->addLayout(choices);
  rightColumn->addLayout(previewRowOnPage);
  auto* upper = new QHBoxLayout;
  upper->setSpacing(kBetweenColumns);
  upper->addLayout(leftColumn);
  upper->addLayout(rightColumn);
  upper->addStretch(1);
  auto* scanRowOnPage = new QHBoxLayout;
  scanRowOnPage->addSpacing(kScanIndent);
  scanRowOnPage->addWidget(scan);
  scanRowOnPage->addStretch(1);
  auto* formsRowOnPage = new QHBoxLayout;
  formsRowOnPage->addSpacing(kScanIndent);
  formsRowOnPage->addWidget(formsChoice_);
  formsRowOnPage->addStretch(1);
  // Top to bottom the page uses 8 + 135 + 1 + 75 + 1 + 60 = 280 pixels, which must fit into the
  // notebook's 312 less its tab bar. A further group or row needs a taller notebook and client
  // area.
  auto* pageColumn = new QVBoxLayout(page);
  pageColumn->setContentsMargins(0, kPageTop, 0, 0);
  pageColumn->setSpacing(kBelowGroups);
  pageColumn->addLayout(upper);
  pageColumn->addLayout(scanRowOnPage);
  pageColumn->addLayout(formsRowOnPage);
  pageColumn->addStretch(1);
  return page;
}

// The returned layout has no parent yet; the constructor passes it to addLayout(), which takes it
// over. The buttons themselves belong to the dialog. The leading stretch pushes them right, up to
// the 3 pixel margin.
QLayout* PreferencesDialog::buildButtons() {
  helpButton_ = button("helpButton", kHelpCaption, this);
  cancelButton_ = button("cancelButton", kCancelCaption, this);
  closeButton_ = button("closeButton", kCloseCaption, this);
  auto* row = new QHBoxLayout;
  row->setContentsMargins(kButtonRowMargins);
  row->setSpacing(0);
  row->addStretch(1);
  row->addWidget(helpButton_);
  row->addWidget(cancelButton_);
  row->addWidget(closeButton_);
  return row;
}

// Links each widget to the one before it in a single list, so Tab follows this list and not the
// places on the screen: the specifier buttons come after the address forms, and "&Close" comes
// before "&Help" and "&Cancel". Radio buttons are entered one by one, as the group's items. A new
// control that takes the focus needs its own place in the list.
void PreferencesDialog::setTabOrderChain() {
  const auto items = [](const RadioGroup* group) {
    QList<QWidget*> buttons;
    for (int i = 0; i < group->count(); ++i) buttons << group->item(i);
    return buttons;
  };
  const QList<QWidget*> scanOptions{autosaveOverflow_, decompress_};
  const QList<QWidget*> chain = QList<QWidget*>{pages_,        openFolderList_,  saveFolderList_,
                                                listMaxField_, maximiseOnStart_, columnsField_} +
                                items(delimiterChoice_) + scanOptions + items(formsChoice_) +
                                items(quoteChoice_) +
                                QList<QWidget*>{closeButton_, helpButton_, cancelButton_};
  for (qsizetype i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

// The order matters at the end: the open folder is entered last and so is the one left as the
// current directory. If the save folder throws, the controls before it are already filled and the
// open folder list is untouched. The preview is not refreshed from here; the next activation of
// the window or click in its groups does that.
void PreferencesDialog::setChoices(const PreferenceChoices& choices) {
  listMaxField_->setPosition(choices.listMax);
  columnsField_->setPosition(choices.columns);
  delimiterChoice_->setItemIndex(choices.delimiter);
  quoteChoice_->setItemIndex(choices.quoteStyle);
  maximiseOnStart_->setChecked(choices.maximise);
  autosaveOverflow_->setChecked(choices.autosave);
  formsChoice_->setItemIndex(choices.addressForms);
  decompress_->setChecked(choices.decompress);
  saveFolderList_->setDirectory(choices.saveFolder);
  openFolderList_->setDirectory(choices.openFolder);
}

// The values are matched to the fields of PreferenceChoices by position, so this order must follow
// the struct's declaration. Swapping neighbours of one type, such as the save and open folders or
// the delimiter and the quote style, would still compile and exchange the settings without notice.
PreferenceChoices PreferencesDialog::choices() const {
  return {listMaxField_->position(), columnsField_->position(),     delimiterChoice_->itemIndex(),
          quoteChoice_->itemIndex(), maximiseOnStart_->isChecked(), autosaveOverflow_->isChecked(),
          formsChoice_->itemIndex(), saveFolderList_->directory(),  openFolderList_->directory(),
          decompress_->isChecked()};
}

// The lookups take the item index as decimal text and write through their second argument: the
// fourth delimiter goes in as "3", and a group with nothing selected as "-1". Using the export's
// functions here, and not a table of its own, keeps the sample in step with them.
void PreferencesDialog::updatePreview() {
  // An item index outside the tables (no item selected) maps to nothing.
  std::string specifier;
  quoteFor(std::to_string(quoteChoice_->itemIndex()), specifier);
  std::string delimiter;
  delimiterFor(std::to_string(delimiterChoice_->itemIndex()), delimiter);
  preview_->setText(QString::fromStdString(delimitedLine(kPreviewWord, specifier, delimiter)));
}

// Entering a folder in one of the lists changes the current directory of the whole process, so the
// start folder is made current before the help viewer is called.
void PreferencesDialog::showHelp() {
  // A failure to change back is of no concern: the request is made all the same.
  QDir::setCurrent(startFolder_);
  help_.showTopic(helpFile_, kPreferencesTopic);
}

bool PreferencesDialog::event(QEvent* event) {
  // Activation gives the preview its text once setChoices() has filled the groups, and it comes
  // again when the user returns from another window. The event still goes on to QDialog, which
  // does its own work on it.
  if (event->type() == QEvent::WindowActivate) updatePreview();
  return QDialog::event(event);
}

// Left to itself, QDialog would click a default button on Enter and reject the dialog on Escape.
// Both keys are accepted here even when they do nothing, so they travel no further. With the focus
// on a field or a check box the cast gives null and no button is clicked.
void PreferencesDialog::keyPressEvent(QKeyEvent* event) {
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

}  // namespace tamberlin::ui
