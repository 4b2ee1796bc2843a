#include "platform/qsettings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>
#include <utility>

#include "core/failure.h"

namespace tamberlin::platform {
namespace {

// The record's texts are the window's own, and the window keeps folder paths as
// UTF-8 (the file system's names); stored the same way, the INI file shows them
// as the user knows them and a path typed into it by hand reads back whole.
QString fromBytes(const std::string& bytes) {
  return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string toBytes(const QString& text) { return text.toUtf8().toStdString(); }

// The section file must exist before QSettings writes to it, so that a folder
// or file that cannot be made is told apart from a value that cannot be set.
bool sectionFileReady(const QString& path) {
  const QFileInfo info(path);
  if (info.exists()) return info.isFile();
  QFile file(path);
  return file.open(QIODevice::WriteOnly);
}

}  // namespace

QSettingsStore::QSettingsStore(QString configRoot) : configRoot_(std::move(configRoot)) {}

QString QSettingsStore::vendorFolder(const std::string& vendor) const {
  return QDir(configRoot_).filePath(fromBytes(vendor));
}

QString QSettingsStore::sectionFile(const std::string& vendor, const std::string& section) const {
  return QDir(vendorFolder(vendor)).filePath(fromBytes(section) + QStringLiteral(".ini"));
}

// A vendor folder that cannot be made is no failure here: reading then finds
// nothing, and writing reports the section it cannot create.
void QSettingsStore::openVendorKey(const std::string& vendor) {
  QDir().mkpath(vendorFolder(vendor));
}

StoredValue QSettingsStore::readValue(const std::string& vendor, const std::string& section,
                                      const std::string& name) {
  const QString path = sectionFile(vendor, section);
  if (!QFileInfo(path).isFile()) return {};
  const QSettings settings(path, QSettings::IniFormat);
  if (settings.status() == QSettings::AccessError) return {};
  const QVariant value = settings.value(fromBytes(name));
  if (!value.isValid()) return {};
  if (value.typeId() != QMetaType::QString) return {StoredValue::Kind::WrongType, {}};
  return {StoredValue::Kind::Text, toBytes(value.toString())};
}

void QSettingsStore::writeValue(const std::string& vendor, const std::string& section,
                                const std::string& name, const std::string& text) {
  const QString path = sectionFile(vendor, section);
  if (!sectionFileReady(path)) throw Failure(storeMessage(kFailedToCreateKey, section));
  QSettings settings(path, QSettings::IniFormat);
  if (settings.status() == QSettings::AccessError || !settings.isWritable()) {
    throw Failure(storeMessage(kFailedToSetData, name));
  }
  settings.setValue(fromBytes(name), fromBytes(text));
  settings.sync();
  if (settings.status() == QSettings::AccessError) {
    throw Failure(storeMessage(kFailedToSetData, name));
  }
}

}  // namespace tamberlin::platform
