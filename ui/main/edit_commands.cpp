// The editing and selection commands of the address list. Each long command
// walks the list under the wait state with the progress window showing; the
// four selection commands hold the list's redrawing until they are done.
#include <QString>
#include <algorithm>
#include <string>
#include <vector>

#include "core/integer_text.h"
#include "core/scanner.h"
#include "platform/clipboard.h"
#include "ui/C_lbtab/TListBoxTabs.h"
#include "ui/Unit2/TForm2.h"
#include "ui/Unit2/TGauge.h"
#include "ui/main/TForm1.h"

namespace {

const char* const kAddCaption = "Tamberlin";
const char* const kAddPrompt = "Add to list";
const char* const kInvalidEntry = "Entry was invalid";
const char* const kTruncationWarning = "Your List may be trunacated on your next scan";
const char* const kFindCaption = "Select All With?";
const char* const kFindPrompt = "Enter text to search for";
const char* const kRemoveQuestion = "Remove Selected Items";
const char* const kCopyingMessage = "Copying Selection...Please Wait";
const char* const kPassingMessage = "Passing to Clipboard...Please Wait";
const char* const kDeletingMessage = "Deleting Records....Please Wait";
const char* const kRebuildingMessage = "Rebuilding Indexes...Please Wait";
const char* const kSearchingMessage = "Searching Records...Please Wait";
const char* const kClearingMessage = "Clearing Selection....Please Wait";
const char* const kInvertingMessage = "Inverting Selection....Please Wait";
const char* const kSelectingMessage = "Selecting All....Please Wait";
const char* const kLineEnd = "\r\n";

// The entries the loops visit: `entryCount` as last refreshed, never past the
// entries the list really holds.
int entriesToVisit(const TForm1& form) { return std::min(form.entryCount, form.listbox1->count()); }

// An input box answers its default, the empty text, when cancelled; the list
// holds 8-bit text.
std::string askText(TForm1& form, const char* caption, const char* prompt) {
  const QString typed =
      form.dialogs().inputBox(&form, caption, prompt, QString()).value_or(QString());
  return typed.toLatin1().toStdString();
}

void setGauge(TForm1& form, int position) { form.Form2->Gauge1->setProgress(position); }

// Sets every entry's selected flag from its old flag and its text, from the last
// entry to the first, the gauge climbing from 1 to entryCount.
template <typename Choice>
void reselectFromTheEnd(TForm1& form, const Choice& selectedAfter) {
  TListBoxTabs& list = *form.listbox1;
  for (int i = entriesToVisit(form) - 1; i >= 0; --i) {
    setGauge(form, form.entryCount - i);
    list.setSelected(i, selectedAfter(list.isSelected(i), list.text(i)));
  }
}

void startSelectionWalk(TForm1& form, const char* message) {
  form.listbox1->suspendRedraw();
  form.Form2->show();
  form.showProgress(true, form.entryCount, 0, message);
}

void endSelectionWalk(TForm1& form) {
  form.listbox1->resumeRedraw();
  form.Form2->close();
}

void deleteSelectedEntries(TForm1& form) {
  TListBoxTabs& list = *form.listbox1;
  // The entries to keep, marked rather than copied out and sorted in again: the
  // kept entries are already in order, so the list is rebuilt in one pass.
  std::vector<char> doomed(static_cast<std::size_t>(list.count()), 1);
  form.beginWait();
  form.repaintNow();
  form.Form2->show();
  form.showProgress(true, form.entryCount, 0, kDeletingMessage);
  for (int i = entriesToVisit(form) - 1; i >= 0; --i) {
    setGauge(form, form.entryCount - i);
    doomed[static_cast<std::size_t>(i)] = list.isSelected(i) ? 1 : 0;
  }
  form.showProgress(false, form.entryCount, 0, kRebuildingMessage);
  list.removeMarked(doomed);
  form.Form2->close();
  form.endWait();
}

}  // namespace

void TForm1::AddaEntry1Click() {
  if (busy) return;
  const std::string text = askText(*this, kAddCaption, kAddPrompt);
  if (text.empty()) return;
  beginWait();
  if (tamberlin::hasAddressPrefix(text)) {
    if (listbox1->indexOf(text) < 0) listbox1->addSorted(text);
    endWait();
  } else {
    dialogs().message(this, kInvalidEntry);
  }
  endWait();
  Displaystatus();
  // A Listmax that is no number fails here, after the entry was dealt with. Any
  // integer is a cap to warn about: the scan run, not this warning, refuses one
  // below 1.
  if (tamberlin::parseInteger(pref.listMax) < entryCount)
    dialogs().message(this, kTruncationWarning);
}

void TForm1::Copy1Click() {
  if (busy || listbox1->selectedCount() <= 0) return;
  beginWait();
  std::vector<const std::string*> chosen;
  Form2->show();
  showProgress(true, entryCount, 0, kCopyingMessage);
  const int n = entriesToVisit(*this);
  for (int i = 0; i < n; ++i) {
    setGauge(*this, i);
    if (listbox1->isSelected(i)) chosen.push_back(&listbox1->text(i));
  }
  showProgress(false, 0, 0, kPassingMessage);
  std::size_t size = 0;
  for (const std::string* entry : chosen) size += entry->size() + 2;
  std::string joined;
  joined.reserve(size);
  for (const std::string* entry : chosen) joined.append(*entry).append(kLineEnd);
  clipboard().setText(joined);
  endWait();
  Form2->close();
}

void TForm1::FindDialog1Find() {
  if (busy || entryCount <= 0) return;
  const std::string wanted = askText(*this, kFindCaption, kFindPrompt);
  repaintNow();
  beginWait();
  if (!wanted.empty()) {
    startSelectionWalk(*this, kSearchingMessage);
    // Case matters: only the exact characters count.
    reselectFromTheEnd(*this, [&wanted](bool, const std::string& entry) {
      return entry.find(wanted) != std::string::npos;
    });
    endSelectionWalk(*this);
  }
  Displaystatus();
  endWait();
}

void TForm1::Delete1Click() {
  // Every road ends with a fresh status line, also while a scan runs.
  if (!busy && selectedCount > 0 && dialogs().confirm(this, kRemoveQuestion)) {
    deleteSelectedEntries(*this);
  }
  Displaystatus();
}

void TForm1::ClearSelection1Click() {
  if (busy || selectedCount <= 0) return;
  beginWait();
  startSelectionWalk(*this, kClearingMessage);
  reselectFromTheEnd(*this, [](bool, const std::string&) { return false; });
  endSelectionWalk(*this);
  Displaystatus();
  endWait();
}

void TForm1::InvertSelection1Click() {
  if (busy || entryCount <= 0) return;
  beginWait();
  startSelectionWalk(*this, kInvertingMessage);
  reselectFromTheEnd(*this, [](bool was, const std::string&) { return !was; });
  endSelectionWalk(*this);
  repaintNow();
  Displaystatus();
  endWait();
}

void TForm1::SelectAll1Click() {
  if (busy || entryCount <= 0) return;
  beginWait();
  startSelectionWalk(*this, kSelectingMessage);
  TListBoxTabs& list = *listbox1;
  for (int i = entriesToVisit(*this) - 1; i >= 0; --i) {
    list.setSelected(i, true);
    setGauge(*this, entryCount - i);
  }
  endSelectionWalk(*this);
  repaintNow();
  Displaystatus();
  endWait();
}
