// The editing and selection commands of the address list.
#include "ui/main/TForm1.h"

void TForm1::AddaEntry1Click() {
  if (busy) return;
}

void TForm1::Copy1Click() {
  if (busy) return;
}

void TForm1::FindDialog1Find() {
  if (busy) return;
}

void TForm1::Delete1Click() {
  // While a scan runs, Delete still brings the status line up to date.
  if (busy) {
    Displaystatus();
    return;
  }
}

void TForm1::ClearSelection1Click() {
  if (busy) return;
}

void TForm1::InvertSelection1Click() {
  if (busy) return;
}

void TForm1::SelectAll1Click() {
  if (busy) return;
}
