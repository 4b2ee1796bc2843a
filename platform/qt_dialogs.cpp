#include "platform/qt_dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>

namespace tamberlin::platform {
namespace {

constexpr int kInputMaxLength = 255;
const char* const kConfirmTitle = "Confirm";
const char* const kCreatePrompt = "%1\nThis file does not exist.\nDo you want to create it?";
const char* const kReadOnlyRefusal =
    "%1\nThis file is set to read-only.\nTry again with a different file name.";
const char* const kMissingFolder = "%1\nPath does not exist.\nCheck the path and try again.";
const char* const kEveryFile = "*.*";

// A dialog waits for the user: over it the cursor must not say that the program
// is busy, although the command that asks may hold the wait state. The busy
// cursor comes back once the dialog is closed.
class NormalCursorWhileAsking {
 public:
  NormalCursorWhileAsking() : busy_(QApplication::overrideCursor() != nullptr) {
    if (busy_) QApplication::setOverrideCursor(Qt::ArrowCursor);
  }
  ~NormalCursorWhileAsking() {
    if (busy_) QApplication::restoreOverrideCursor();
  }
  NormalCursorWhileAsking(const NormalCursorWhileAsking&) = delete;
  NormalCursorWhileAsking& operator=(const NormalCursorWhileAsking&) = delete;

 private:
  bool busy_;
};

// The pattern as the program's filters mean it: "*.*" is every file, with or
// without a dot in its name ("README", "mbox"). Qt's own dialog matches without
// regard to case, so "*.TXT" finds "a.txt" as well.
QString qtPattern(const QString& pattern) {
  return pattern == QLatin1String(kEveryFile) ? QStringLiteral("*") : pattern;
}

// Qt's own dialog, on every desktop: it shows each caption exactly as given and
// matches without regard to case, where a desktop's native dialog may cut the
// caption at its first parenthesis and match case by case.
void prepare(QFileDialog& dialog, const FileDialogSetup& setup) {
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  // The captions already name their patterns; Qt would add them a second time.
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setWindowTitle(setup.title);
  if (!setup.initialDir.isEmpty()) dialog.setDirectory(setup.initialDir);
  const QStringList filters = qtNameFilters(setup.filter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    const int chosen = setup.selectedFilter - 1;
    if (chosen >= 0 && chosen < filters.size()) dialog.selectNameFilter(filters.at(chosen));
  }
  if (!setup.fileName.isEmpty()) dialog.selectFile(setup.fileName);
}

// The save dialog's promises that Qt's own dialog does not keep: the folder must
// exist, read-only files are refused, and a new file is created only when the
// user agrees. Returns false to show the dialog again.
bool acceptableSaveTarget(QWidget* parent, const QString& title, const QString& path) {
  const QFileInfo info(path);
  if (!info.absoluteDir().exists()) {
    QMessageBox::warning(parent, title, QString(kMissingFolder).arg(path));
    return false;
  }
  if (!info.exists()) {
    return QMessageBox::question(parent, title, QString(kCreatePrompt).arg(path),
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  }
  if (!info.isWritable()) {
    QMessageBox::warning(parent, title, QString(kReadOnlyRefusal).arg(path));
    return false;
  }
  return true;
}

}  // namespace

QStringList qtNameFilters(const QString& filter) {
  const QStringList pieces = filter.split(QLatin1Char('|'));
  QStringList result;
  for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
    if (pieces.at(i).isEmpty() && pieces.at(i + 1).isEmpty()) continue;
    QStringList patterns = pieces.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& pattern : patterns) pattern = qtPattern(pattern);
    result << QStringLiteral("%1 (%2)").arg(pieces.at(i), patterns.join(QLatin1Char(' ')));
  }
  return result;
}

QtDialogs::QtDialogs(QString applicationTitle) : title_(std::move(applicationTitle)) {}

bool QtDialogs::confirm(QWidget* parent, const QString& text) {
  const NormalCursorWhileAsking asking;
  QMessageBox box(QMessageBox::Question, kConfirmTitle, text, QMessageBox::Yes | QMessageBox::No,
                  parent);
  box.setDefaultButton(QMessageBox::Yes);
  return box.exec() == QMessageBox::Yes;
}

void QtDialogs::errorReport(QWidget* parent, const QString& text) {
  const NormalCursorWhileAsking asking;
  QMessageBox box(QMessageBox::Critical, title_, text, QMessageBox::Ok, parent);
  box.exec();
}

void QtDialogs::message(QWidget* parent, const QString& text) {
  const NormalCursorWhileAsking asking;
  QMessageBox box(QMessageBox::NoIcon, title_, text, QMessageBox::Ok, parent);
  box.exec();
}

std::optional<QString> QtDialogs::inputBox(QWidget* parent, const QString& caption,
                                           const QString& prompt, const QString& defaultText) {
  const NormalCursorWhileAsking asking;
  QInputDialog dialog(parent);
  dialog.setInputMode(QInputDialog::TextInput);
  dialog.setWindowTitle(caption);
  dialog.setLabelText(prompt);
  dialog.setTextValue(defaultText);
  if (auto* field = dialog.findChild<QLineEdit*>()) field->setMaxLength(kInputMaxLength);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.textValue();
}

std::optional<QStringList> QtDialogs::openFiles(QWidget* parent, const FileDialogSetup& setup) {
  const NormalCursorWhileAsking asking;
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  prepare(dialog, setup);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFiles();
}

std::optional<QString> QtDialogs::saveFile(QWidget* parent, const FileDialogSetup& setup) {
  const NormalCursorWhileAsking asking;
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  QString suffix = setup.defaultExt;
  if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
  dialog.setDefaultSuffix(suffix);
  prepare(dialog, setup);
  while (dialog.exec() == QDialog::Accepted) {
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty()) continue;
    if (acceptableSaveTarget(parent, title_, chosen.first())) return chosen.first();
  }
  return std::nullopt;
}

}  // namespace tamberlin::platform
