#pragma once
// What the engine noted about files it could not read entirely as meant
// (compressed data that stopped early, the rest scanned as raw bytes). A run
// over thousands of files must not stop for each one, so the notes are
// gathered and told once, after the run.
#include <QString>
#include <QStringList>
#include <string_view>

namespace tamberlin::ui {

class ScanNotes {
 public:
  // Called on the scan's thread only.
  void add(std::string_view path, std::string_view note);
  bool empty() const { return lines_.isEmpty(); }
  // One message for all of them: the first few named, the rest counted.
  QString text() const;

 private:
  QStringList lines_;
};

}  // namespace tamberlin::ui
