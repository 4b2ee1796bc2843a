// The scan run: every pending file of the file scan list into the address list.
#include "ui/main/TForm1.h"

void TForm1::scan1Click() {
  if (busy) return;
}
