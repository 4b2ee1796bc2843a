// The file scan list commands: add files, remove files, clear the list.
#include "ui/main/TForm1.h"

void TForm1::SelectFiles1Click() {
  if (busy) return;
}

void TForm1::RemoveFrom1Click() {
  if (busy) return;
}

void TForm1::ClearScanHistory1Click() {
  if (busy) return;
}
