#include "platform/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace tamberlin::platform {

void QtClipboard::setText(const std::string& text) {
  QGuiApplication::clipboard()->setText(
      QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())), QClipboard::Clipboard);
}

}  // namespace tamberlin::platform
