// The preferences dialog and what its acceptance changes in the window.
#include "ui/main/TForm1.h"

void TForm1::Preferences1Click() {
  if (busy) return;
}
