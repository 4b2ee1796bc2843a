// The file scan list commands: add files, remove files, clear the list.
#include <QFile>

#include "core/scan_entry.h"
#include "ui/c_lbhorz/TListBoxHorz.h"
#include "ui/main/TForm1.h"

namespace {

const char* const kAddFilesTitle = "Select Files to Add Addresses From";
const char* const kRemoveFilesTitle = "Select Files to Remove Addresses From";
const char* const kOpenFilter =
    "Text files (*.TXT)|*.TXT|HTML files (*.HTM)|*.HTM|All Files (*.*)|*.*|";
constexpr int kAllFilesFilter = 3;

// The open dialog starts in Openfrom every time; the folder of the last choice
// is not remembered.
void pickFiles(TForm1& form, const char* title, std::string_view mark) {
  form.OpenDialog1.fileName.clear();
  form.OpenDialog1.initialDir = QFile::decodeName(QByteArray::fromStdString(form.pref.openFolder));
  form.OpenDialog1.title = QString::fromLatin1(title);
  form.OpenDialog1.filter = QString::fromLatin1(kOpenFilter);
  form.OpenDialog1.selectedFilter = kAllFilesFilter;
  if (const std::optional<QStringList> chosen = form.dialogs().openFiles(&form, form.OpenDialog1)) {
    form.queueFiles(*chosen, mark);
  }
}

}  // namespace

void TForm1::queueFiles(const QStringList& paths, std::string_view mark) {
  const QString markText = QString::fromLatin1(mark.data(), static_cast<qsizetype>(mark.size()));
  ListBox3 = paths;
  for (QString& entry : ListBox3) entry += markText;
  ListBox5->addItems(ListBox3);
}

void TForm1::SelectFiles1Click() {
  if (busy) return;
  beginWait();
  try {
    pickFiles(*this, kAddFilesTitle, tamberlin::kAddMark);
  } catch (...) {
    endWait();
    throw;
  }
  endWait();
}

// Unlike Add Files, the toolbar stays enabled and the cursor normal meanwhile.
void TForm1::RemoveFrom1Click() {
  if (busy) return;
  pickFiles(*this, kRemoveFilesTitle, tamberlin::kRemoveMark);
}

void TForm1::ClearScanHistory1Click() {
  if (busy) return;
  ListBox5->clear();
}
