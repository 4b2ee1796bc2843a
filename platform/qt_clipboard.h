#pragma once
// The system clipboard as Qt reaches it.
#include "platform/clipboard.h"

namespace tamberlin::platform {

class QtClipboard : public Clipboard {
 public:
  void setText(const QString& text) override;
};

}  // namespace tamberlin::platform
