#include "ui/resources/app_icon.h"

#include <QDir>

// Outside any namespace, as the resource registration must be.
static void registerIcons() { Q_INIT_RESOURCE(icons); }

namespace tamberlin::ui {

QIcon tamberlinIcon() {
  // The pictures live in the window library, which is linked statically, so its
  // resources are registered by hand before the first use.
  registerIcons();
  QIcon icon;
  for (const QString& file : QDir(QStringLiteral(":/icons")).entryList()) {
    icon.addFile(QStringLiteral(":/icons/") + file);
  }
  return icon;
}

}  // namespace tamberlin::ui
