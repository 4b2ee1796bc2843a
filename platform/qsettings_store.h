#pragma once
// The per-user settings store on Qt: the vendor key is a folder below the user's
// configuration root, each section key an INI file in it, the values its entries.
#include <QString>

#include "core/settings_store.h"

namespace tamberlin::platform {

class QSettingsStore : public SettingsStore {
 public:
  // `configRoot` is the per-user configuration folder; the program passes
  // QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).
  explicit QSettingsStore(QString configRoot);

  void openVendorKey(const std::string& vendor) override;
  StoredValue readValue(const std::string& vendor, const std::string& section,
                        const std::string& name) override;
  void writeValue(const std::string& vendor, const std::string& section, const std::string& name,
                  const std::string& text) override;

  QString vendorFolder(const std::string& vendor) const;
  QString sectionFile(const std::string& vendor, const std::string& section) const;

 private:
  QString configRoot_;
};

}  // namespace tamberlin::platform
