// The preferences dialog and what its acceptance changes in the window.
#include <QCheckBox>
#include <QString>
#include <string>

#include "core/integer_text.h"
#include "ui/C_lbtab/TListBoxTabs.h"
#include "ui/Unit4/TDirectoryListBox.h"
#include "ui/Unit4/TForm4.h"
#include "ui/Unit4/TRadioGroup.h"
#include "ui/Unit4/TUpDown.h"
#include "ui/main/TForm1.h"

namespace {

const char* const kTicked = "Yes";

std::string flag(bool ticked) { return ticked ? kTicked : ""; }

QString path(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void TForm1::Preferences1Click() {
  if (busy) return;
  TForm4 form4(startdir, helpViewer(), helpFile, this);
  form4.reportFailure = [this](const std::string& message) { reportFailure(message); };
  pref.Load();

  // Each value is read in this order, so the first bad one is the one reported;
  // the dialog is not shown then.
  form4.UpDown1->setPosition(tamberlin::toSmallInt(tamberlin::StrToInt(pref.Listmax)));
  form4.UpDown2->setPosition(tamberlin::toSmallInt(tamberlin::StrToInt(pref.Columns)));
  form4.RadioGroup1->setItemIndex(tamberlin::StrToInt(pref.Delimiter));
  form4.RadioGroup2->setItemIndex(tamberlin::StrToInt(pref.Textid));
  form4.CheckBox3->setChecked(pref.Maximise == kTicked);
  form4.CheckBox1->setChecked(pref.Autosave == kTicked);
  form4.dir2->setDirectory(path(pref.Saveto));
  form4.dir1->setDirectory(path(pref.Openfrom));

  if (form4.exec() != QDialog::Accepted) return;

  pref.Listmax = std::to_string(form4.UpDown1->position());
  pref.Columns = std::to_string(form4.UpDown2->position());
  listbox1->setColumns(form4.UpDown2->position());
  pref.Delimiter = std::to_string(form4.RadioGroup1->itemIndex());
  pref.Textid = std::to_string(form4.RadioGroup2->itemIndex());
  pref.Maximise = flag(form4.CheckBox3->isChecked());
  pref.Autosave = flag(form4.CheckBox1->isChecked());
  autosaveon = form4.CheckBox1->isChecked();
  pref.Saveto = form4.dir2->directory().toStdString();
  pref.Openfrom = form4.dir1->directory().toStdString();
  pref.Save();
}
