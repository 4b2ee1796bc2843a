#include "core/startup.h"

#include <algorithm>

#include "core/failure.h"
#include "core/integer_text.h"

namespace tamberlin {
namespace {

inline constexpr const char* kDefaultListmax = "30000";
inline constexpr const char* kDefaultColumns = "2";
inline constexpr const char* kDefaultDelimiter = "0";
inline constexpr const char* kDefaultTextid = "0";
inline constexpr int kDesignedColumns = 2;
inline constexpr int kMinColumns = 1;
inline constexpr int kMaxColumns = 3;

// A stored directory that is empty or gone is replaced by the start-up directory,
// so the dialogs never open on a folder that does not exist.
std::string usableDirectory(std::string& stored, const std::string& startFolder,
                            const std::function<bool(const std::string&)>& directoryExists) {
  if (stored.empty() || !directoryExists(stored)) stored = startFolder;
  return stored;
}

// The program only stores "1" to "3", but the file is the user's to edit: a text
// that is no decimal integer keeps the designed layout, and a number out of range
// is brought into it, so the window always opens.
int columnCount(const std::string& stored) {
  try {
    return std::clamp<int>(parseInteger(stored), kMinColumns, kMaxColumns);
  } catch (const Failure&) {
    return kDesignedColumns;
  }
}

void defaultWhenEmpty(std::string& field, const char* fallback) {
  if (field.empty()) field = fallback;
}

}  // namespace

StartupDecisions decideStartup(Preferences& pref, const std::string& startFolder,
                               const std::function<bool(const std::string&)>& directoryExists) {
  StartupDecisions decisions;
  decisions.autosaveOverflow = !pref.autosave.empty();
  usableDirectory(pref.openFolder, startFolder, directoryExists);
  decisions.saveDir = usableDirectory(pref.saveFolder, startFolder, directoryExists);
  defaultWhenEmpty(pref.listMax, kDefaultListmax);
  decisions.maximised = !pref.maximise.empty();
  if (pref.columns.empty()) {
    pref.columns = kDefaultColumns;
  } else {
    decisions.columns = columnCount(pref.columns);
  }
  defaultWhenEmpty(pref.delimiter, kDefaultDelimiter);
  defaultWhenEmpty(pref.quoteStyle, kDefaultTextid);
  return decisions;
}

}  // namespace tamberlin
