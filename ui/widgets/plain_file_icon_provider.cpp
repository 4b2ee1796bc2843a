#include "ui/widgets/plain_file_icon_provider.h"

#include <QFileInfo>

namespace tamberlin::ui {
namespace {

const char* const kFileType = "File";

}  // namespace

QIcon PlainFileIconProvider::icon(const QFileInfo&) const { return {}; }

// Folders keep their standard name, which costs nothing; a file is just a
// file. The model takes an entry for new when its type name changes, so
// every entry needs one.
QString PlainFileIconProvider::type(const QFileInfo& info) const {
  return info.isDir() ? QAbstractFileIconProvider::type(info) : QString::fromLatin1(kFileType);
}

}  // namespace tamberlin::ui
