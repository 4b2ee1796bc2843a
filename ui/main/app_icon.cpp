#include "ui/main/app_icon.h"

#include <QDir>

QIcon tamberlinIcon() {
  // The pictures live in the window library, which is linked statically, so its
  // resources are registered by hand before the first use.
  Q_INIT_RESOURCE(icons);
  QIcon icon;
  for (const QString& file : QDir(QStringLiteral(":/icons")).entryList()) {
    icon.addFile(QStringLiteral(":/icons/") + file);
  }
  return icon;
}
