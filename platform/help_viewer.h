#pragma once
// The help engine's place: the program names its help file and asks for the
// contents or for a topic by number; what the file looks like is the viewer's
// business. Behind an interface so tests record the requests instead of opening
// windows.
#include <QString>

namespace tamberlin::platform {

class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  // `fileName` is looked up as the program names it: a bare name is relative to
  // the process's current directory at the moment of the request.
  virtual void showContents(const QString& fileName) = 0;
  virtual void showTopic(const QString& fileName, int context) = 0;
  // The program ends: the viewer goes away with it.
  virtual void quit(const QString& fileName) = 0;
};

}  // namespace tamberlin::platform
