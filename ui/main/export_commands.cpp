// Saving the whole list or the selection as delimited text or as a web page.
// The file is built in memory and written in one piece; the writer replaces an
// existing file only once the new content is complete. Every road out of a
// command that got past its guard closes the progress window and leaves the wait
// state, also when the write fails and the failure goes on to the error report.
#include <QFile>
#include <QString>
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/export_lines.h"
#include "core/text_list_file.h"
#include "ui/C_lbtab/TListBoxTabs.h"
#include "ui/Unit2/TForm2.h"
#include "ui/Unit2/TGauge.h"
#include "ui/main/TForm1.h"
#include "ui/main/scope_exit.h"

namespace {

const char* const kDelimitedTitle = "Save as Delimited Text Document?";
const char* const kDelimitedExtension = ".txt";
const char* const kDelimitedFilter = "text (*.txt)|*.txt";
const char* const kWebPageTitle = "Save as HMTL Document";
const char* const kWebPageExtension = ".htm";
const char* const kWebPageFilter = "HTML (*.htm)|*.htm";

const char* const kBuildingDelimitedList = "Building Delimited File...Please Wait";
const char* const kSavingDelimitedList = "Saving File....Please Wait";
const char* const kBuildingDelimitedSelection = "Building Delimited Text File...Please Wait";
const char* const kSavingDelimitedSelection = "Save Delimited File...Please Wait";
const char* const kBuildingWebPage = "Building Web Page...Please Wait";
const char* const kSavingWebPageList = "Saving HTML File...Please Wait";
const char* const kSavingWebPageSelection = "Saving HTML File..Please Wait";

// Sets the save dialog up as both commands of one kind do and runs it; the
// chosen path in the file system's own encoding, or nothing when cancelled.
std::optional<std::string> askSavePath(TForm1& form, const char* title, const char* extension,
                                       const char* filter) {
  form.SaveDialog1.title = title;
  form.SaveDialog1.fileName.clear();
  form.SaveDialog1.initialDir = QString::fromStdString(form.pref.saveFolder);
  form.SaveDialog1.defaultExt = extension;
  form.SaveDialog1.filter = filter;
  const std::optional<QString> chosen = form.dialogs().saveFile(&form, form.SaveDialog1);
  if (!chosen) return std::nullopt;
  return QFile::encodeName(*chosen).toStdString();
}

int entriesToVisit(const TForm1& form) { return std::min(form.entryCount, form.listbox1->count()); }

void advanceGauge(TForm1& form) { form.Form2->Gauge1->addProgress(1); }

struct Delimiting {
  std::string specifier;
  std::string delimiter;
};

// Fresh, empty texts: a value outside the tables writes no character.
Delimiting delimitingOf(const TForm1& form) {
  Delimiting chosen;
  tamberlin::delimiterFor(form.pref.delimiter, chosen.delimiter);
  tamberlin::quoteFor(form.pref.quoteStyle, chosen.specifier);
  return chosen;
}

// The lines of the entries the filter lets through, the gauge advanced once
// per entry of the whole list.
template <typename Filter>
std::vector<std::string> delimitedLines(TForm1& form, int expected, const Filter& wanted) {
  const Delimiting chosen = delimitingOf(form);
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(std::max(0, expected)));
  const int n = entriesToVisit(form);
  for (int i = 0; i < n; ++i) {
    if (wanted(i)) {
      lines.push_back(
          tamberlin::delimitedLine(form.listbox1->text(i), chosen.specifier, chosen.delimiter));
    }
    advanceGauge(form);
  }
  return lines;
}

}  // namespace

void TForm1::DelimitedText1Click() { Saveasdelimited(); }

void TForm1::Saveasdelimited() {
  if (busy || entryCount <= 0) return;
  const auto path = askSavePath(*this, kDelimitedTitle, kDelimitedExtension, kDelimitedFilter);
  ScopeExit finish([this] {
    Form2->close();
    endWait();
  });
  if (!path) return;
  beginWait();
  repaintNow();
  Form2->show();
  showProgress(true, entryCount, 0, kBuildingDelimitedList);
  const std::vector<std::string> lines =
      delimitedLines(*this, entryCount, [](int) { return true; });
  showProgress(false, 0, 0, kSavingDelimitedList);
  tamberlin::writeTextListFile(*path, lines);
  endWait();
}

void TForm1::DelimitedText2Click() {
  if (busy || selectedCount <= 0) return;
  // The wait state covers the save dialog too.
  beginWait();
  ScopeExit finish([this] {
    Form2->close();
    endWait();
  });
  const auto path = askSavePath(*this, kDelimitedTitle, kDelimitedExtension, kDelimitedFilter);
  if (!path) return;
  Form2->show();
  showProgress(true, entryCount, 0, kBuildingDelimitedSelection);
  const std::vector<std::string> lines =
      delimitedLines(*this, selectedCount, [this](int i) { return listbox1->isSelected(i); });
  showProgress(false, 0, 0, kSavingDelimitedSelection);
  tamberlin::writeTextListFile(*path, lines);
  endWait();
}

void TForm1::HTML1Click() {
  if (busy || entryCount <= 0) return;
  const auto path = askSavePath(*this, kWebPageTitle, kWebPageExtension, kWebPageFilter);
  ScopeExit finish([this] {
    Form2->close();
    endWait();
  });
  if (!path) return;
  repaintNow();
  beginWait();
  Form2->show();
  showProgress(true, entryCount, 0, kBuildingWebPage);
  std::vector<std::string> lines = tamberlin::webPageHead();
  const int n = entriesToVisit(*this);
  lines.reserve(lines.size() + static_cast<std::size_t>(n) + tamberlin::webPageTail().size());
  for (int i = 0; i < n; ++i) {
    lines.push_back(tamberlin::webPageLink(listbox1->text(i)));
    advanceGauge(*this);
  }
  lines.insert(lines.end(), tamberlin::webPageTail().begin(), tamberlin::webPageTail().end());
  showProgress(false, 0, 0, kSavingWebPageList);
  tamberlin::writeTextListFile(*path, lines);
  endWait();
}

void TForm1::WebPage1Click() {
  if (busy || selectedCount <= 0) return;
  const auto path = askSavePath(*this, kWebPageTitle, kWebPageExtension, kWebPageFilter);
  // The scratch list is emptied on every road, so the next page starts from nothing.
  ScopeExit finish([this] {
    ListBox2.clear();
    endWait();
    Form2->close();
  });
  if (!path) return;
  Form2->show();
  showProgress(true, entryCount, 0, kBuildingWebPage);
  repaintNow();
  beginWait();
  const auto append = [this](const std::string& line) {
    ListBox2.append(QString::fromLatin1(line));
  };
  for (const std::string& line : tamberlin::webPageHead()) append(line);
  const int n = entriesToVisit(*this);
  for (int i = 0; i < n; ++i) {
    if (listbox1->isSelected(i)) append(tamberlin::webPageLink(listbox1->text(i)));
    advanceGauge(*this);
  }
  for (const std::string& line : tamberlin::webPageTail()) append(line);
  showProgress(false, 0, 0, kSavingWebPageSelection);
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(ListBox2.size()));
  for (const QString& line : ListBox2) lines.push_back(line.toLatin1().toStdString());
  tamberlin::writeTextListFile(*path, lines);
  endWait();
}
