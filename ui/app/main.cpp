// Tamberlin: harvests web and ftp addresses from files into one sorted list.
#include <QApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>
#include <cstring>

#include "core/collation.h"
#include "platform/clipboard.h"
#include "platform/qsettings_store.h"
#include "platform/qt_dialogs.h"
#include "ui/main/TForm1.h"
#include "ui/main/app_icon.h"

namespace {

const char* const kTitle = "Tamberlin";
const char* const kProgram = "tamberlin";
const char* const kUsage =
    "Usage: tamberlin [--help] [--version]\n"
    "Harvests web and ftp addresses from files into one sorted, duplicate-free list.\n"
    "The program is used through its window; it takes no other options.\n";

// Answered before the window system is touched, so they work without a display.
bool answeredFromCommandLine(int argc, char** argv, int& status) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("%s %s\n", kProgram, TAMBERLIN_VERSION);
      status = 0;
      return true;
    }
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::fputs(kUsage, stdout);
      status = 0;
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  int status = 0;
  if (answeredFromCommandLine(argc, argv, status)) return status;

  QApplication app(argc, argv);
  QApplication::setApplicationName(kProgram);
  QApplication::setApplicationVersion(TAMBERLIN_VERSION);
  QApplication::setWindowIcon(tamberlinIcon());
  QGuiApplication::setDesktopFileName(kProgram);

  QSettingsStore settings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  QtDialogs dialogs(kTitle);
  const tamberlin::Collation collation = tamberlin::Collation::fromEnvironment();
  QtClipboard clipboard;
  TForm1Deps deps{settings, dialogs, collation, QDir::currentPath()};
  deps.clipboard = &clipboard;
  TForm1 window(deps);
  window.showAsDecided();
  return app.exec();
}
