/*
 * Turns the command rows and the name lists into live menus and toolbar buttons. buildCommands
 * walks the menu bar layouts, fillMenu resolves each entry by name and recurses into submenus, and
 * buildToolbar then places the buttons in their own order. Names are the only link between the
 * tables, so renaming a command means changing its row and each list that mentions it. Menu items
 * and buttons alike end in form.runCommand with the handler from the row, and both are registered
 * with the form for later lookup.
 */
#include "ui/main/command_table.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QToolButton>
#include <cstring>

#include "ui/main/TSpeedButton.h"
#include "ui/main/toolbar_pictures.h"

// clang-format off
const std::array<Command, 19> kCommands = {{
  {"AddtoList1", "&Add Files...", "Ctrl+R", "SpeedButton1", "Add", Picture::Add, &TForm1::SelectFiles1Click, true, true},
  {"RemovefromList1", "&Remove Files...", "Ctrl+O", "SpeedButton2", "Remove", Picture::Remove, &TForm1::RemoveFrom1Click, true, true},
  {"Scan1", "&Scan Files", "Ctrl+D", "SpeedButton3", "Scan", Picture::Scan, &TForm1::scan1Click, true, true},
  {"ClearScanHistory1", "&Clear File List", "", "SpeedButton4", "Clear", Picture::Clear, &TForm1::ClearScanHistory1Click, true, true},
  {"DelimitedText1", "D&elimited Text...", "", "", "", Picture::None, &TForm1::DelimitedText1Click, true, true},
  {"HTML2", "&Web Page...", "", "", "", Picture::None, &TForm1::HTML1Click, true, true},
  {"DelimitedText2", "&Delimited Text...", "", "", "", Picture::None, &TForm1::DelimitedText2Click, true, true},
  {"WebPage1", "&Web Page...", "", "", "", Picture::None, &TForm1::WebPage1Click, true, true},
  {"Preferences1", "&Preferences...", "", "", "", Picture::None, &TForm1::Preferences1Click, true, true},
  {"Exit1", "E&xit", "", "", "", Picture::None, &TForm1::Exit1Click, true, true},
  {"AddaEntry1", "&Add  Address... ", "", "", "", Picture::None, &TForm1::AddaEntry1Click, true, true},
  {"Copy1", "C&opy ", "Ctrl+C", "SpeedButton5", "Copy", Picture::Copy, &TForm1::Copy1Click, true, false},
  {"FindText1", "&Find...", "Ctrl+F", "SpeedButton6", "Find", Picture::Find, &TForm1::FindDialog1Find, true, true},
  {"Delete1", "&Delete", "Del", "SpeedButton9", "Delete", Picture::Delete, &TForm1::Delete1Click, true, true},
  {"ClearSelection1", "Select &None", "", "SpeedButton10", "None", Picture::SelectNone, &TForm1::ClearSelection1Click, true, true},
  {"InvertSelection3", "&Invert Selection", "Ctrl+I", "SpeedButton8", "Invert", Picture::Invert, &TForm1::InvertSelection1Click, true, true},
  {"SelectAll3", "&Select All", "Ctrl+A", "SpeedButton7", "All", Picture::All, &TForm1::SelectAll1Click, true, true},
  {"HelpTopics1", "H&elp Topics...", "", "", "", Picture::None, &TForm1::HelpTopics1Click, false, true},
  {"About1", "&About", "", "", "", Picture::None, &TForm1::About1Click, false, true},
}};
// clang-format on

namespace {

const char* const kFileEntries[] = {
    "AddtoList1", "RemovefromList1", "Scan1",    "ClearScanHistory1", kSeparator,
    "SaveAs1",    "SaveSelectedAs1", kSeparator, "Preferences1",      kSeparator,
    "Exit1"};
const char* const kEditEntries[] = {
    "AddaEntry1",      kSeparator,         "Copy1",    "FindText1", "Delete1", kSeparator,
    "ClearSelection1", "InvertSelection3", kSeparator, "SelectAll3"};
const char* const kHelpEntries[] = {"HelpTopics1", kSeparator, "About1"};
const char* const kSaveListEntries[] = {"DelimitedText1", "HTML2"};
const char* const kSaveSelectedEntries[] = {"DelimitedText2", "WebPage1"};

// With the top margin of 4, a button of height 38 ends 42 pixels down, so the panel has to be at
// least that high to show it whole.
constexpr QSize kButtonSize(45, 38);
constexpr int kButtonsLeft = 5;
constexpr int kButtonsTop = 4;
constexpr int kButtonFontPixels = 11;

// Compares the text, not the pointers, since the same name is written as separate literals in the
// tables. The answer points into kCommands and stays valid for the whole run; nullptr means no row
// has that name.
const Command* findCommand(const char* menuName) {
  for (const Command& command : kCommands) {
    if (std::strcmp(command.menuName, menuName) == 0) return &command;
  }
  return nullptr;
}

const MenuLayout* findSubmenu(const char* name) {
  for (const MenuLayout& submenu : kSubmenus) {
    if (std::strcmp(submenu.name, name) == 0) return &submenu;
  }
  return nullptr;
}

// Each entry is tried as a separator, then as a submenu, then as a command, so a submenu name
// hides a command of the same name. An entry that matches none of them is skipped silently, and a
// misspelt name shows up only as a missing item. The recursion ends because the submenu lists name
// commands only; a submenu that listed itself would never finish.
void fillMenu(TForm1& form, QMenu* menu, const MenuLayout& layout) {
  for (const char* entry : layout.entries) {
    if (std::strcmp(entry, kSeparator) == 0) {
      menu->addSeparator();
    } else if (const MenuLayout* submenuLayout = findSubmenu(entry)) {
      QMenu* submenu = menu->addMenu(QString::fromLatin1(submenuLayout->caption));
      // The menu and its action need different object names: for "SaveAs1" the menu becomes
      // "SaveAs1Menu", while the action keeps the plain name and is the object registered under
      // it.
      submenu->setObjectName(QString::fromLatin1(submenuLayout->name) + QStringLiteral("Menu"));
      submenu->menuAction()->setObjectName(QString::fromLatin1(submenuLayout->name));
      form.registerControl(QString::fromLatin1(submenuLayout->name), submenu->menuAction());
      fillMenu(form, submenu, *submenuLayout);
    } else if (const Command* command = findCommand(entry)) {
      auto* action = new QAction(QString::fromLatin1(command->caption), &form);
      action->setObjectName(QString::fromLatin1(command->menuName));
      // An empty shortcut text gives an empty key sequence, which leaves the action without a key.
      action->setShortcut(QKeySequence(QString::fromLatin1(command->shortcut)));
      action->setShortcutContext(Qt::WindowShortcut);
      action->setEnabled(command->enabledAsDesigned);
      const TForm1::Handler handler = command->handler;
      // The handler is copied into the lambda, and the form as context object ends the connection
      // when the form is destroyed, so the captured reference is not used after that.
      QObject::connect(action, &QAction::triggered, &form,
                       [&form, handler] { form.runCommand(handler); });
      menu->addAction(action);
      form.registerControl(action->objectName(), action);
    }
  }
}

void buildToolbar(TForm1& form) {
  auto* row = new QHBoxLayout(form.Panel1);
  row->setContentsMargins(kButtonsLeft, kButtonsTop, 0, 0);
  row->setSpacing(0);
  // The captions are sized for the window's small designed font.
  QFont buttonFont = form.Panel1->font();
  buttonFont.setPixelSize(kButtonFontPixels);
  // The outer loop over names fixes the order from left to right, whatever the order of the rows:
  // "SpeedButton5" is the eighth button though its row comes before that of "SpeedButton6". Rows
  // with an empty button name match nothing here.
  for (const char* name : kToolbarOrder) {
    for (const Command& command : kCommands) {
      if (std::strcmp(command.buttonName, name) != 0) continue;
      auto* button = new TSpeedButton(form.Panel1);
      button->setObjectName(QString::fromLatin1(name));
      button->setText(QString::fromLatin1(command.buttonCaption));
      button->setIcon(toolbarPicture(command.picture));
      button->setIconSize(QSize(20, 20));
      button->setFixedSize(kButtonSize);
      // Clicking a button leaves the keyboard focus where it was, for example in the list.
      button->setFocusPolicy(Qt::NoFocus);
      button->setFont(buttonFont);
      // The button and the menu action of one command are separate objects that merely start in
      // the same state. Enabling or disabling one later does not touch the other, so a change has
      // to reach both names.
      button->setEnabled(command.enabledAsDesigned);
      const TForm1::Handler handler = command.handler;
      QObject::connect(button, &QToolButton::clicked, &form,
                       [&form, handler] { form.runCommand(handler); });
      row->addWidget(button, 0, Qt::AlignTop);
      form.registerControl(button->objectName(), button);
    }
  }
  // The stretch takes the width left over, which keeps the buttons packed at the left: ten of 45
  // pixels after a margin of 5 end at 455.
  row->addStretch(1);
}

}  // namespace

const std::array<MenuLayout, 3> kMenuBar = {{
    {"New1", "&File", kFileEntries},
    {"Select1", "&Edit", kEditEntries},
    {"Help1", "&Help", kHelpEntries},
}};

const std::array<MenuLayout, 2> kSubmenus = {{
    {"SaveAs1", "Save &List As", kSaveListEntries},
    {"SaveSelectedAs1", "Sa&ve Selected As", kSaveSelectedEntries},
}};

const std::array<const char*, 10> kToolbarOrder = {
    "SpeedButton1", "SpeedButton2", "SpeedButton3", "SpeedButton4",  "SpeedButton6",
    "SpeedButton7", "SpeedButton8", "SpeedButton5", "SpeedButton10", "SpeedButton9"};

// Needs form.Panel1 to exist already, because the toolbar layout is installed on it. Meant to run
// once per form: a second call would add every menu again.
void buildCommands(TForm1& form) {
  for (const MenuLayout& layout : kMenuBar) {
    QMenu* menu = form.menuBar()->addMenu(QString::fromLatin1(layout.caption));
    menu->setObjectName(QString::fromLatin1(layout.name));
    fillMenu(form, menu, layout);
  }
  buildToolbar(form);
}
