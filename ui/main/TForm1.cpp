/*
 * Sets up the main window and governs its start, its commands and its end. The constructor builds
 * the widgets, then the commands and the file drop, after which FormCreate() loads the preferences
 * and turns them into folders, columns and the state that showAsDecided() applies. Handlers
 * started by runCommand() pass through runGuarded(), which turns an exception into a report to the
 * user. While busy is set, clearing the lists, exiting and closing are refused. Exit1Click() ends
 * in close(), so both ways out meet in closeEvent() and FormClose().
 */
#include "ui/main/TForm1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>
#include <exception>

#include "core/failure.h"
#include "core/startup.h"
#include "platform/clipboard.h"
#include "ui/C_lbtab/TListBoxTabs.h"
#include "ui/Unit2/TForm2.h"
#include "ui/c_lbhorz/TListBoxHorz.h"
#include "ui/main/TStatusBar.h"
#include "ui/main/command_table.h"
#include "ui/main/file_drop.h"

namespace {

const char* const kCloseQuestion = "Exit Now?";
const char* const kExitQuestion = "Exit Now ?";
const char* const kListHint = "Current List";
const char* const kIdleStatus = "...";
constexpr QSize kDesignedSize(580, 400);
constexpr int kToolbarHeight = 46;
constexpr int kFileScanListHeight = 74;
constexpr int kSplitterWidth = 3;

// The empty path is refused first because QDir takes it as the current directory, which would
// count as existing.
bool directoryExists(const std::string& path) {
  return !path.empty() && QDir(QString::fromStdString(path)).exists();
}

}  // namespace

// A clipboard passed in is used without being owned; otherwise a QtClipboard is made and owned
// here. Members are initialised in the order of their declaration, and clipboard_ reads
// systemClipboard_, so that one must be declared first. FormCreate() needs the lists and status
// bars from buildControls().
TForm1::TForm1(TForm1Deps deps, QWidget* parent)
    : QMainWindow(parent),
      startFolder(deps.startDirectory),
      helpFile(deps.helpFile),
      pref(deps.settings),
      settings_(deps.settings),
      dialogs_(deps.dialogs),
      systemClipboard_(deps.clipboard ? nullptr : std::make_unique<QtClipboard>()),
      clipboard_(deps.clipboard ? deps.clipboard : systemClipboard_.get()),
      helpViewer_(deps.helpViewer) {
  setObjectName(QStringLiteral("Form1"));
  buildControls(deps.collation);
  buildCommands(*this);
  new FileDrop(*this);
  FormCreate();
  Form2 = new TForm2(this);
}

TForm1::~TForm1() = default;

void TForm1::buildControls(const tamberlin::Collation& collation) {
  auto* central = new QWidget(this);
  auto* column = new QVBoxLayout(central);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  Panel1 = new QFrame(central);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel1->setFixedHeight(kToolbarHeight);
  column->addWidget(Panel1);

  StatusBar1 = new TStatusBar(QStringLiteral("StatusBar1"), 22, false, false, central);
  column->addWidget(StatusBar1);

  Splitter1 = new QSplitter(Qt::Vertical, central);
  Splitter1->setObjectName(QStringLiteral("Splitter1"));
  Splitter1->setHandleWidth(kSplitterWidth);
  Splitter1->setChildrenCollapsible(false);
  column->addWidget(Splitter1, 1);

  // The address list and the file scan list's label move together above the splitter.
  auto* upper = new QWidget(Splitter1);
  auto* upperColumn = new QVBoxLayout(upper);
  upperColumn->setContentsMargins(0, 0, 0, 0);
  upperColumn->setSpacing(0);
  listbox1 = new TListBoxTabs(collation, upper);
  listbox1->setObjectName(QStringLiteral("listbox1"));
  listbox1->setColumns(2);
  // The hint is kept but never shown as a tooltip.
  listbox1->setAccessibleDescription(kListHint);
  upperColumn->addWidget(listbox1, 1);
  StatusBar2 = new TStatusBar(QStringLiteral("StatusBar2"), 19, false, false, upper);
  upperColumn->addWidget(StatusBar2);

  ListBox5 = new TListBoxHorz(Splitter1);
  ListBox5->setObjectName(QStringLiteral("ListBox5"));
  ListBox5->setFocusPolicy(Qt::ClickFocus);
  QPalette black = ListBox5->palette();
  black.setColor(QPalette::Text, Qt::black);
  ListBox5->setPalette(black);
  // Adding both explicitly fixes their order, on which the indexes below depend: 0 is the upper
  // part, which takes the extra height when the window grows, and 1 is the file scan list, which
  // keeps its own. The sizes are only proportions, 400 to 74, fitted to the height there is.
  Splitter1->addWidget(upper);
  Splitter1->addWidget(ListBox5);
  Splitter1->setStretchFactor(0, 1);
  Splitter1->setStretchFactor(1, 0);
  Splitter1->setSizes({kDesignedSize.height(), kFileScanListHeight});

  setCentralWidget(central);
  StatusBar = new TStatusBar(QStringLiteral("StatusBar"), 19, true, true, this);
  StatusBar->setPanelText(kIdleStatus);
  setStatusBar(StatusBar);

  connect(listbox1, &TListBoxHorz::userSelectionChanged, this, &TForm1::listbox1Click);
  resize(kDesignedSize);
}

// Start-up: state, preferences with their defaults written back, empty lists.
void TForm1::FormCreate() {
  overflowFilesSaved = 0;
  try {
    pref.load();
  } catch (const std::exception& failure) {
    // The values read before the faulty one stay; the rest get their defaults below.
    reportFailure(failure.what());
  }
  tamberlin::StartupDecisions decisions;
  // These folders are the fallback: if applyStartupDefaults() throws, the assignment below never
  // happens and both file dialogs begin in the start folder.
  decisions.openDir = decisions.saveDir = startFolder.toStdString();
  try {
    decisions = tamberlin::applyStartupDefaults(pref, startFolder.toStdString(), directoryExists);
  } catch (const std::exception& failure) {
    reportFailure(failure.what());
  }
  autosaveOverflow = decisions.autosaveOverflow;
  maximised = decisions.maximised;
  OpenDialog1.initialDir = QString::fromStdString(decisions.openDir);
  SaveDialog1.initialDir = QString::fromStdString(decisions.saveDir);
  // The list gets at least one column, so a decision of 0 becomes 1.
  listbox1->setColumns(std::max(1, decisions.columns));
  New2Click();
  Displaystatus();
}

void TForm1::showAsDecided() {
  if (maximised) {
    showMaximized();
    return;
  }
  // On an available area of 1920 by 1040 at the origin the centre is (959, 519), which puts the
  // 580 by 400 frame at (670, 320).
  resize(kDesignedSize);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    QRect frame(QPoint(0, 0), kDesignedSize);
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  showNormal();
}

void TForm1::New2Click() {
  if (busy) return;
  listbox1->clear();
  ListBox3.clear();
  ListBox5->clear();
  Displaystatus();
}

void TForm1::runCommand(Handler handler) {
  runGuarded([this, handler] { (this->*handler)(); });
}

// Exceptions must not travel through Qt's event loop, so they end here. What is not derived from
// std::exception still passes.
void TForm1::runGuarded(const std::function<void()>& work) {
  try {
    work();
  } catch (const std::exception& failure) {
    reportFailure(failure.what());
  }
}

void TForm1::reportFailure(const std::string& message) {
  dialogs_.errorReport(this, QString::fromStdString(tamberlin::errorReportText(message)));
}

QObject* TForm1::control(const QString& name) const { return controls_.value(name, nullptr); }

void TForm1::registerControl(const QString& name, QObject* object) {
  controls_.insert(name, object);
}

// Each call pushes one more cursor on Qt's stack, while endWait() empties it: after two calls here
// a single endWait() restores the normal cursor and the toolbar.
void TForm1::beginWait() {
  Panel1->setEnabled(false);
  QApplication::setOverrideCursor(Qt::BusyCursor);
}

void TForm1::endWait() {
  Panel1->setEnabled(true);
  // Wait states do not nest: leave every one that was entered.
  while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

// repaint() paints at once, where update() would wait for the event loop to run again.
void TForm1::repaintNow() {
  for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) child->repaint();
  repaint();
}

// Answers whether the window may close. Exit1Click() has already asked its own question and set
// exitConfirmed_, so the user is not asked twice.
bool TForm1::FormClose() {
  if (busy) return false;
  if (exitConfirmed_) return true;
  return dialogs_.confirm(this, kCloseQuestion);
}

void TForm1::closeEvent(QCloseEvent* event) {
  if (!FormClose()) {
    event->ignore();
    return;
  }
  event->accept();
  // Reached only once closing is agreed, so a refusal leaves the second window and the help viewer
  // open.
  Form2->close();
  if (helpViewer_) helpViewer_->quit(helpFile);
  QApplication::quit();
}

void TForm1::Exit1Click() {
  if (busy) return;
  if (!dialogs_.confirm(this, kExitQuestion)) return;
  exitConfirmed_ = true;
  close();
}
