#pragma once
#include <QIcon>

namespace tamberlin::ui {

// The program's icon in every size the desktop menu shows, for its windows.
QIcon tamberlinIcon();

}  // namespace tamberlin::ui
