#pragma once
// Every command of the main window in one table, a row each: the name of its
// action (which is also its handler's), where its menu item stands, its caption
// and shortcut, its toolbar button, its handler, what it does while a scan runs,
// and the group the status refresh enables it with. The menus, the shortcuts and
// the toolbar are all made from the table: one action per command, shown by its
// menu item and its button alike.
#include <array>
#include <optional>

#include "core/status.h"

namespace tamberlin::ui {

class MainWindow;

enum class Picture { None, Add, Remove, Scan, Clear, Find, All, Invert, Copy, SelectNone, Delete };

enum class MenuId { File, SaveListAs, SaveSelectedAs, Edit, Help };

// The busy rule: what a command does when it is chosen while a scan runs.
enum class WhileScanning { Refused, RefreshesStatus, Runs };

struct CommandRow {
  const char* name;
  MenuId menu;
  bool separatorBefore;
  const char* caption;   // with its accelerator mark
  const char* shortcut;  // portable key text, "" for none
  int toolbarPosition;   // 1 to 10 from the left, 0 for none
  Picture picture;
  const char* buttonCaption;
  void (MainWindow::*handler)();
  WhileScanning whileScanning;
  std::optional<EnableGroup> group;  // none: the status refresh leaves it enabled
};

// A menu on the menu bar, or a submenu, in the order they appear.
struct MenuRow {
  MenuId id;
  const char* name;
  const char* caption;
  std::optional<MenuId> parent;
  bool separatorBefore;
  std::optional<EnableGroup> group;
};

inline constexpr std::size_t kCommandCount = 19;

extern const std::array<MenuRow, 5> kMenus;

}  // namespace tamberlin::ui
