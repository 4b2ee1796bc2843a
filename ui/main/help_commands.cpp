// Help Topics and About run at any time, also during a scan run.
#include <QCoreApplication>
#include <QDir>

#include "ui/Aboutunit/TAboutBox.h"
#include "ui/main/TForm1.h"

namespace {

const char* const kApplicationTitle = "Tamberlin";
const char* const kHelpFileName = "Tamberlin.hlp";
// Where the build folder sits below the source tree, the help file is found
// without installing the program.
const char* const kSourceHelpFolder = "/../ui/help";

}  // namespace

HelpViewer& TForm1::helpViewer() {
  if (helpViewer_ == nullptr) {
    ownedHelpViewer_ = std::make_unique<QtHelpViewer>(QStringList{
        QStringLiteral(TAMBERLIN_DATADIR),
        QCoreApplication::applicationDirPath() + QString::fromLatin1(kSourceHelpFolder)});
    helpViewer_ = ownedHelpViewer_.get();
  }
  return *helpViewer_;
}

void TForm1::HelpTopics1Click() {
  // The file is named without a folder: it is looked for in the start-up
  // directory, whatever folder the preferences dialog left current.
  QDir::setCurrent(startFolder);
  helpFile = QString::fromLatin1(kHelpFileName);
  helpViewer().showContents(helpFile);
}

void TForm1::About1Click() {
  TAboutBox box(QString::fromLatin1(kApplicationTitle));
  box.exec();
}
