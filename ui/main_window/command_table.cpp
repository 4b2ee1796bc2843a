/*
 * Builds the window's menus, shortcuts and toolbar from two constant tables. buildCommands first
 * walks the command rows, making one action per row and placing it in a menu that MenuBuilder
 * supplies. A second pass lays out the toolbar from those same actions, so it depends on the first
 * being complete. Row order decides the order within a menu, while toolbarPosition alone decides
 * the order of the buttons.
 */
#include "ui/main_window/command_table.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>

#include "ui/main_window/main_window.h"
#include "ui/main_window/toolbar_pictures.h"
#include "ui/widgets/toolbar_button.h"

namespace tamberlin::ui {

using enum EnableGroup;
using enum MenuId;
using enum WhileScanning;

// clang-format off
const std::array<CommandRow, kCommandCount> MainWindow::kCommands = {{
  {"addFiles", File, false, "&Add Files...", "Ctrl+R", 1, Picture::Add, "Add", &MainWindow::addFiles, Refused, {}},
  {"addRemoveFiles", File, false, "&Remove Files...", "Ctrl+O", 2, Picture::Remove, "Remove", &MainWindow::addRemoveFiles, Refused, {}},
  {"scanFiles", File, false, "&Scan Files", "Ctrl+D", 3, Picture::Scan, "Scan", &MainWindow::scanFiles, Refused, {}},
  {"clearFileScanList", File, false, "&Clear File List", "", 4, Picture::Clear, "Clear", &MainWindow::clearFileScanList, Refused, {}},
  {"saveListAsText", SaveListAs, false, "D&elimited Text...", "", 0, Picture::None, "", &MainWindow::saveListAsText, Refused, Export},
  {"saveListAsWebPage", SaveListAs, false, "&Web Page...", "", 0, Picture::None, "", &MainWindow::saveListAsWebPage, Refused, Export},
  {"saveSelectionAsText", SaveSelectedAs, false, "&Delimited Text...", "", 0, Picture::None, "", &MainWindow::saveSelectionAsText, Refused, Export},
  {"saveSelectionAsWebPage", SaveSelectedAs, false, "&Web Page...", "", 0, Picture::None, "", &MainWindow::saveSelectionAsWebPage, Refused, Export},
  {"editPreferences", File, true, "&Preferences...", "", 0, Picture::None, "", &MainWindow::editPreferences, Refused, {}},
  {"exitProgram", File, true, "E&xit", "", 0, Picture::None, "", &MainWindow::exitProgram, Refused, {}},
  {"addAddress", Edit, false, "&Add  Address... ", "", 0, Picture::None, "", &MainWindow::addAddress, Refused, {}},
  {"copySelection", Edit, true, "C&opy ", "Ctrl+C", 8, Picture::Copy, "Copy", &MainWindow::copySelection, Refused, Copy},
  {"selectContaining", Edit, false, "&Find...", "Ctrl+F", 5, Picture::Find, "Find", &MainWindow::selectContaining, Refused, List},
  {"deleteSelection", Edit, false, "&Delete", "Del", 10, Picture::Delete, "Delete", &MainWindow::deleteSelection, RefreshesStatus, Selection},
  {"selectNone", Edit, true, "Select &None", "", 9, Picture::SelectNone, "None", &MainWindow::selectNone, Refused, Selection},
  {"invertSelection", Edit, false, "&Invert Selection", "Ctrl+I", 7, Picture::Invert, "Invert", &MainWindow::invertSelection, Refused, List},
  {"selectAll", Edit, true, "&Select All", "Ctrl+A", 6, Picture::All, "All", &MainWindow::selectAll, Refused, List},
  {"showHelpTopics", Help, false, "H&elp Topics...", "", 0, Picture::None, "", &MainWindow::showHelpTopics, Runs, {}},
  {"showAbout", Help, true, "&About", "", 0, Picture::None, "", &MainWindow::showAbout, Runs, {}},
}};

// MenuBuilder makes the rows without a parent first, in this order, so the bar reads File, Edit,
// Help. A submenu's place inside its parent comes from the command rows instead.
const std::array<MenuRow, 5> kMenus = {{
  {File, "fileMenu", "&File", {}, false, {}},
  {SaveListAs, "saveListAs", "Save &List As", File, true, List},
  {SaveSelectedAs, "saveSelectedAs", "Sa&ve Selected As", File, false, Selection},
  {Edit, "editMenu", "&Edit", {}, false, {}},
  {Help, "helpMenu", "&Help", {}, false, {}},
}};
// clang-format on

namespace {

// Ten buttons of 45 pixels after a left margin of 5 take up 455 pixels of the toolbar's width.
constexpr QSize kButtonSize(45, 38);
constexpr QSize kPictureSize(20, 20);
constexpr int kButtonsLeft = 5;
constexpr int kButtonsTop = 4;
constexpr int kButtonFontPixels = 11;
// Must not be less than the highest toolbarPosition in kCommands: a row beyond it would get its
// icon but no button.
constexpr int kToolbarButtons = 10;

// Gives the row number in kMenus, for example 3 for Edit. The result indexes made_ unchecked, so a
// new MenuId needs a row in kMenus.
std::size_t menuIndex(MenuId id) {
  for (std::size_t i = 0; i < kMenus.size(); ++i) {
    if (kMenus[i].id == id) return i;
  }
  return kMenus.size();
}

// The menus in order, submenus made in their parent when their first item comes.
class MenuBuilder {
 public:
  MenuBuilder(QMenuBar& bar, std::array<QAction*, kMenus.size()>& menuActions)
      : menuActions_(menuActions) {
    for (std::size_t i = 0; i < kMenus.size(); ++i) {
      if (!kMenus[i].parent) made_[i] = add(bar.addMenu(QString::fromLatin1(kMenus[i].caption)), i);
    }
  }

  // Creates a submenu at the moment it is first asked for, which fixes its position. The first
  // four command rows fill File; the fifth, saveListAsText, asks for SaveListAs, so a separator
  // and that submenu are added below those four items. The next request for it finds made_ filled
  // and adds nothing.
  QMenu& menu(MenuId id) {
    const std::size_t i = menuIndex(id);
    if (made_[i] == nullptr) {
      // Dereferencing parent is valid here because the constructor has already made the menus that
      // have none.
      QMenu& parent = menu(*kMenus[i].parent);
      if (kMenus[i].separatorBefore) parent.addSeparator();
      made_[i] = add(parent.addMenu(QString::fromLatin1(kMenus[i].caption)), i);
    }
    return *made_[i];
  }

 private:
  QMenu* add(QMenu* menu, std::size_t i) {
    menu->setObjectName(QString::fromLatin1(kMenus[i].name));
    menu->menuAction()->setObjectName(QString::fromLatin1(kMenus[i].name));
    // Stored under the kMenus row number in the window's own array, which outlives this builder.
    menuActions_[i] = menu->menuAction();
    return menu;
  }

  std::array<QAction*, kMenus.size()>& menuActions_;
  std::array<QMenu*, kMenus.size()> made_{};
};

}  // namespace

void MainWindow::buildCommands() {
  MenuBuilder menus(*menuBar(), menuActions_);
  for (std::size_t i = 0; i < kCommands.size(); ++i) {
    const CommandRow& command = kCommands[i];
    auto* action = new QAction(QString::fromLatin1(command.caption), this);
    action->setObjectName(QString::fromLatin1(command.name));
    action->setShortcut(QKeySequence(QString::fromLatin1(command.shortcut)));
    action->setShortcutContext(Qt::WindowShortcut);
    if (command.toolbarPosition > 0) {
      // The picture and caption of its toolbar button; the menu item shows neither.
      action->setIcon(toolbarPicture(command.picture));
      action->setIconVisibleInMenu(false);
      action->setIconText(QString::fromLatin1(command.buttonCaption));
    }
    // The captured reference is to an element of the static kCommands table, not to a local copy,
    // so it stays valid for as long as the action can fire.
    connect(action, &QAction::triggered, this, [this, &command] { runCommand(command); });
    QMenu& menu = menus.menu(command.menu);
    // The menu is fetched before this and the action added after it, so the line falls directly
    // above this item and below any submenu already made.
    if (command.separatorBefore) menu.addSeparator();
    menu.addAction(action);
    // Kept under the row number, which is how the toolbar pass below finds the action for a row.
    actions_[i] = action;
  }

  auto* row = new QHBoxLayout(controls_.toolbar);
  row->setContentsMargins(kButtonsLeft, kButtonsTop, 0, 0);
  row->setSpacing(0);
  // The captions are sized for the window's small designed font.
  QFont buttonFont = controls_.toolbar->font();
  // A size in pixels keeps the captions in proportion to the fixed pixel size of the buttons,
  // whatever the screen's resolution setting.
  buttonFont.setPixelSize(kButtonFontPixels);
  // Searches the table once per position because its rows stand in menu order. Position 6 is
  // selectAll and 7 is invertSelection, though invertSelection comes first in the table. A
  // position that no row claims leaves no gap.
  for (int position = 1; position <= kToolbarButtons; ++position) {
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
      if (kCommands[i].toolbarPosition != position) continue;
      auto* button = new ToolbarButton(actions_[i], controls_.toolbar);
      // The suffix tells the button from its action, which bears the bare name: addFilesButton
      // beside addFiles.
      button->setObjectName(QString::fromLatin1(kCommands[i].name) + QStringLiteral("Button"));
      button->setIconSize(kPictureSize);
      button->setFixedSize(kButtonSize);
      button->setFont(buttonFont);
      row->addWidget(button, 0, Qt::AlignTop);
    }
  }
  // Takes up the spare width, so the buttons stay packed at the left when the window is widened.
  row->addStretch(1);
}

}  // namespace tamberlin::ui
