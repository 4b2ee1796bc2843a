#pragma once
#include <QIcon>

// The program's icon in every size the desktop menu shows, for its windows.
QIcon tamberlinIcon();
