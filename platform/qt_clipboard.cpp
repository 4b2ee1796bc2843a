/*
 * Forwards plain text to Qt's application-wide clipboard.
 */
#include "platform/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

namespace tamberlin::platform {

void QtClipboard::setText(const QString& text) {
  // Needs a live QGuiApplication; the X11 mouse selection stays unchanged.
  QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}

}  // namespace tamberlin::platform
