#pragma once
// Pictures and type names for a file system model whose view draws pictures of
// its own. The model asks for both for every entry it reads, files included,
// on the window's thread; the standard answer looks each file's type up in
// the MIME database, which for a folder of some thousand files held the
// window still for seconds.
#include <QAbstractFileIconProvider>

namespace tamberlin::ui {

class PlainFileIconProvider : public QAbstractFileIconProvider {
 public:
  QIcon icon(const QFileInfo& info) const override;
  QString type(const QFileInfo& info) const override;
  using QAbstractFileIconProvider::icon;
};

}  // namespace tamberlin::ui
