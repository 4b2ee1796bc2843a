/*
 * Turns each note into one line and joins a heading, the first lines and a count of the remainder
 * into a single message.
 */
#include "ui/main_window/scan_notes.h"

#include <QFile>

namespace tamberlin::ui {
namespace {

const char* const kHeading =
    "Some files were not read entirely as compressed data; the rest of each was scanned as "
    "it is on disk:";
const char* const kMore = "... and %1 more.";
// Enough to see what went wrong without a message taller than the screen.
constexpr qsizetype kNamedAtMost = 10;

}  // namespace

void ScanNotes::add(std::string_view path, std::string_view note) {
  const QString name =
      QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
  lines_ << name + QStringLiteral(": ") +
                QString::fromUtf8(note.data(), static_cast<qsizetype>(note.size()));
}

// Without notes this is the heading alone, so ask empty() first.
QString ScanNotes::text() const {
  QStringList shown = lines_.mid(0, kNamedAtMost);
  shown.prepend(QString::fromLatin1(kHeading));
  // 13 notes give ten lines and "... and 3 more."; exactly ten give no such line.
  if (lines_.size() > kNamedAtMost) {
    shown << QString::fromLatin1(kMore).arg(lines_.size() - kNamedAtMost);
  }
  return shown.join(QLatin1Char('\n'));
}

}  // namespace tamberlin::ui
