#pragma once
// The status refresh as a pure function: the counts of the address list in, the
// status texts and the enabled state of the list commands out.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tamberlin {

inline constexpr std::string_view kMainCaption = "Tamberlin ";
inline constexpr std::string_view kFileScanListLabel = "File Scan List";

enum class EnableGroup { List, Selection, Copy, Export };

struct EnableRule {
  std::string_view control;  // the control's designed name, e.g. "SpeedButton6"
  EnableGroup group;
};

// The eighteen commands the refresh enables and disables, by control name.
extern const std::array<EnableRule, 18> kEnablingTable;

struct StatusView {
  std::int32_t entryCount = 0;
  std::int32_t selectedCount = 0;
  std::string statusText;     // StatusBar1
  std::string caption;        // the main window's caption
  std::string fileScanLabel;  // StatusBar2
  bool listGroup = false;
  bool selectionGroup = false;
  bool copyGroup = false;
  bool exportGroup = true;

  bool enabled(EnableGroup group) const;
};

StatusView computeStatus(std::int32_t entries, std::int32_t selected,
                         std::int32_t overflowFilesSaved);

}  // namespace tamberlin
