#pragma once
// The status refresh as a pure function: the counts of the address list in, the
// status texts and which of the four groups of list commands are enabled out.
// Which command belongs to which group is the window's business.
#include <cstdint>
#include <string>
#include <string_view>

namespace tamberlin {

inline constexpr std::string_view kMainCaption = "Tamberlin ";
inline constexpr std::string_view kFileScanListLabel = "File Scan List";

// List: needs entries; Selection and Copy: need selected entries; Export: always on.
enum class EnableGroup { List, Selection, Copy, Export };

struct StatusView {
  std::int32_t entryCount = 0;
  std::int32_t selectedCount = 0;
  std::string statusText;     // the counts line
  std::string caption;        // the main window's caption
  std::string fileScanLabel;  // the label over the file scan list
  bool listGroup = false;
  bool selectionGroup = false;
  bool copyGroup = false;
  bool exportGroup = true;

  bool enabled(EnableGroup group) const;
};

StatusView computeStatus(std::int32_t entries, std::int32_t selected,
                         std::int32_t overflowFilesSaved);

}  // namespace tamberlin
