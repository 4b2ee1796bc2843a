#pragma once
// Every command of the main window in one table: its menu item, shortcut, toolbar
// button and handler. The menus and the toolbar are built from it, so what the
// user can reach and what runs is read off this one place.
#include <array>
#include <span>

#include "ui/main/TForm1.h"

enum class Picture { None, Add, Remove, Scan, Clear, Find, All, Invert, Copy, SelectNone, Delete };

struct Command {
  const char* menuName;    // the menu item's designed name
  const char* caption;     // with its accelerator mark
  const char* shortcut;    // portable key text, "" for none
  const char* buttonName;  // the toolbar button, "" for none
  const char* buttonCaption;
  Picture picture;
  TForm1::Handler handler;
  bool obeysBusy;
  bool enabledAsDesigned;
};

extern const std::array<Command, 19> kCommands;

// A menu or submenu: its name, caption, and its entries in order. An entry is a
// command's menu name, "-" for a separator, or a submenu's name.
struct MenuLayout {
  const char* name;
  const char* caption;
  std::span<const char* const> entries;
};

extern const std::array<MenuLayout, 3> kMenuBar;
extern const std::array<MenuLayout, 2> kSubmenus;
// The toolbar buttons, left to right, by name.
extern const std::array<const char*, 10> kToolbarOrder;

inline constexpr const char* kSeparator = "-";

// Builds the menu bar and the toolbar buttons of `form` (into form.Panel1) and
// registers every item and button under its designed name.
void buildCommands(TForm1& form);
