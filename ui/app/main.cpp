// Tamberlin: harvests web and ftp addresses from files into one sorted list.
// The only place where the adapters to the system are made: the settings store,
// the dialogs, the clipboard and the help viewer are handed to the window.
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <cstdio>
#include <cstring>

#include "core/collation.h"
#include "platform/qsettings_store.h"
#include "platform/qt_clipboard.h"
#include "platform/qt_dialogs.h"
#include "platform/qt_help_viewer.h"
#include "ui/main_window/main_window.h"
#include "ui/resources/app_icon.h"

namespace {

const char* const kTitle = "Tamberlin";
const char* const kProgram = "tamberlin";
const char* const kUsage =
    "Usage: tamberlin [--help] [--version]\n"
    "Harvests web and ftp addresses from files into one sorted, duplicate-free list.\n"
    "The program is used through its window; it takes no other options.\n";
// Where the build folder sits below the source tree, the help file is found
// without installing the program.
const char* const kSourceHelpFolder = "/../ui/help";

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
  QApplication::setWindowIcon(tamberlin::ui::tamberlinIcon());
  QGuiApplication::setDesktopFileName(kProgram);

  tamberlin::platform::QSettingsStore settings(
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
  tamberlin::platform::QtDialogs dialogs(kTitle);
  tamberlin::platform::QtClipboard clipboard;
  tamberlin::platform::QtHelpViewer help(
      {QStringLiteral(TAMBERLIN_DATADIR),
       QCoreApplication::applicationDirPath() + QString::fromLatin1(kSourceHelpFolder)});
  const tamberlin::Collation classicCollation = tamberlin::Collation::fromEnvironment();
  const tamberlin::Collation modernCollation =
      tamberlin::Collation::fromEnvironment(tamberlin::AddressForms::Modern);
  tamberlin::ui::MainWindow window(
      {settings, dialogs, clipboard, help, classicCollation, modernCollation, QDir::currentPath()});
  window.showAsDecided();
  return app.exec();
}
