// Help Topics and About run at any time, also during a scan run.
#include "ui/main/TForm1.h"

void TForm1::HelpTopics1Click() {}

void TForm1::About1Click() {}
