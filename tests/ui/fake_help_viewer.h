#pragma once
// A help viewer that records each request with the folder current at the time.
#include <QDir>
#include <string>
#include <vector>

#include "platform/help_viewer.h"

namespace tamberlin::ui {

struct HelpRequest {
  std::string kind;  // "contents", "topic", "quit"
  QString fileName;
  int context = 0;
  QString currentDir;
};

class FakeHelpViewer : public platform::HelpViewer {
 public:
  std::vector<HelpRequest> requests;

  void showContents(const QString& fileName) override { record("contents", fileName, 0); }
  void showTopic(const QString& fileName, int context) override {
    record("topic", fileName, context);
  }
  void quit(const QString& fileName) override { record("quit", fileName, 0); }

 private:
  void record(const char* kind, const QString& fileName, int context) {
    requests.push_back({kind, fileName, context, QDir::currentPath()});
  }
};

}  // namespace tamberlin::ui
