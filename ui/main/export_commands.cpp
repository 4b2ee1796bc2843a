// Saving the whole list or the selection as delimited text or as a web page.
#include "ui/main/TForm1.h"

void TForm1::DelimitedText1Click() {
  if (busy) return;
}

void TForm1::Saveasdelimited() {
  if (busy) return;
}

void TForm1::DelimitedText2Click() {
  if (busy) return;
}

void TForm1::HTML1Click() {
  if (busy) return;
}

void TForm1::WebPage1Click() {
  if (busy) return;
}
