#include "ui/main/scan_controller.h"

#include <QCoreApplication>
#include <QFile>
#include <utility>

#include "ui/C_lbtab/TListBoxTabs.h"
#include "ui/Unit2/TForm2.h"
#include "ui/c_lbhorz/TListBoxHorz.h"
#include "ui/main/TForm1.h"
#include "ui/main/TStatusBar.h"

namespace {

// Paths travel to the engine as the file system's bytes and come back the same way.
QString fromPathBytes(std::string_view bytes) {
  return QFile::decodeName(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

std::string toPathBytes(const QString& text) { return QFile::encodeName(text).toStdString(); }

QString fromAscii(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

ScanController::ScanController(TForm1& form, Clock clock) : form_(form), clock_(std::move(clock)) {
  if (!clock_) {
    steady_.start();
    clock_ = [this] { return steady_.elapsed(); };
  }
  lastEvents_ = clock_();
}

void ScanController::startpro() { form_.startpro(); }
void ScanController::endpro() { form_.endpro(); }
void ScanController::setBusy(bool busy) {
  form_.busy = busy;
  if (busy && form_.Form2->isVisible()) processEvents();
}
void ScanController::fixup() { form_.fixup(); }

// A window just shown paints only once the window system has exposed it, which
// takes a pass of the event loop; without one its messages would not reach the
// screen before the scanner's first gauge pass. Such a pass is safe only while
// busy holds every command off.
void ScanController::showProgress() {
  form_.Form2->show();
  if (form_.busy) processEvents();
}
void ScanController::closeProgress() { form_.Form2->close(); }

void ScanController::updateform(bool gaugeVisible, std::uint64_t maximum, std::uint64_t position,
                                std::string_view message) {
  form_.updateformLarge(gaugeVisible, maximum, position, fromAscii(message));
}

void ScanController::setGaugePosition(std::uint64_t position) {
  form_.setGaugePositionLarge(position);
  if (clock_() - lastEvents_ >= kEventIntervalMs) processEvents();
}

void ScanController::setFileScanLabel(std::string_view text) {
  form_.StatusBar2->setPanelText(fromPathBytes(text));
  form_.StatusBar2->repaint();
}

std::vector<std::string> ScanController::fileScanList() {
  std::vector<std::string> entries;
  const int n = form_.ListBox5->count();
  entries.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) entries.push_back(toPathBytes(form_.ListBox5->item(i)));
  return entries;
}

void ScanController::deleteFileScanEntry(std::size_t index) {
  form_.ListBox5->deleteItem(static_cast<int>(index));
}

void ScanController::setFileScanEntry(std::size_t index, const std::string& text) {
  form_.ListBox5->setItem(static_cast<int>(index), fromPathBytes(text));
}

const tamberlin::SortedStringList& ScanController::addressList() {
  return form_.listbox1->list();
}

void ScanController::replaceAddressList(tamberlin::SortedStringList list) {
  form_.listbox1->replaceAll(std::move(list));
}

void ScanController::setFilesSaved(std::int32_t filessaved) { form_.filessaved = filessaved; }
void ScanController::displayStatus() { form_.Displaystatus(); }

void ScanController::processEvents() {
  QCoreApplication::processEvents();
  lastEvents_ = clock_();
}

std::optional<std::string> ScanController::askOverflowFile() {
  // The folder is left as the last command set it.
  FileDialogSetup& dialog = form_.SaveDialog1;
  dialog.title = fromAscii(tamberlin::kOverflowDialogTitle);
  dialog.fileName.clear();
  dialog.defaultExt = fromAscii(tamberlin::kOverflowDialogExtension);
  dialog.filter = fromAscii(tamberlin::kOverflowDialogFilter);
  const std::optional<QString> chosen = form_.dialogs().saveFile(&form_, dialog);
  if (!chosen) return std::nullopt;
  return toPathBytes(*chosen);
}
