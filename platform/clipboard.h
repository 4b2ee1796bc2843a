#pragma once
// The system clipboard behind one small interface, so that tests read what a
// command put there without touching the user's real clipboard.
#include <QString>

namespace tamberlin::platform {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the clipboard's content with `text` as plain text.
  virtual void setText(const QString& text) = 0;
};

}  // namespace tamberlin::platform
