#pragma once
// The system clipboard behind one small interface, so that tests read what a
// command put there without touching the user's real clipboard.
#include <string>

namespace tamberlin::platform {

class Clipboard {
 public:
  virtual ~Clipboard() = default;
  // Replaces the clipboard's content with `text` (Latin-1 bytes) as plain text.
  virtual void setText(const std::string& text) = 0;
};

}  // namespace tamberlin::platform
