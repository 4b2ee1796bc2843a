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

// The comparison on loading is exact: "yes" or "YES" in the stored preferences shows as an
// unticked box.
const char* const kTicked = "Yes";

std::string flag(bool ticked) { return ticked ? kTicked : ""; }

QString path(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

void TForm1::Preferences1Click() {
  if (busy) return;
  TForm4 form4(startFolder, helpViewer(), helpFile, this);
  form4.reportFailure = [this](const std::string& message) { reportFailure(message); };
  // Must come before the controls are filled, as their starting values are read from pref.
  pref.load();

  // Each value is read in this order, so the first bad one is the one reported;
  // the dialog is not shown then.
  form4.UpDown1->setPosition(tamberlin::toSmallInt(tamberlin::parseInteger(pref.listMax)));
  form4.UpDown2->setPosition(tamberlin::toSmallInt(tamberlin::parseInteger(pref.columns)));
  form4.RadioGroup1->setItemIndex(tamberlin::parseInteger(pref.delimiter));
  form4.RadioGroup2->setItemIndex(tamberlin::parseInteger(pref.quoteStyle));
  form4.CheckBox3->setChecked(pref.maximise == kTicked);
  form4.CheckBox1->setChecked(pref.autosave == kTicked);
  form4.dir2->setDirectory(path(pref.saveFolder));
  form4.dir1->setDirectory(path(pref.openFolder));

  // Cancelling leaves before pref, the list's columns or autosaveOverflow is touched, and nothing
  // is saved.
  if (form4.exec() != QDialog::Accepted) return;

  pref.listMax = std::to_string(form4.UpDown1->position());
  pref.columns = std::to_string(form4.UpDown2->position());
  // The open list takes the new column count at once; listMax and saveFolder are read when
  // scan1Click builds its next run.
  listbox1->setColumns(form4.UpDown2->position());
  pref.delimiter = std::to_string(form4.RadioGroup1->itemIndex());
  pref.quoteStyle = std::to_string(form4.RadioGroup2->itemIndex());
  pref.maximise = flag(form4.CheckBox3->isChecked());
  pref.autosave = flag(form4.CheckBox1->isChecked());
  // scan1Click passes this flag to the run, not pref.autosave, so the two must change together.
  autosaveOverflow = form4.CheckBox1->isChecked();
  pref.saveFolder = form4.dir2->directory().toStdString();
  pref.openFolder = form4.dir1->directory().toStdString();
  // Comes last so that one save covers all the fields set above.
  pref.save();
}
