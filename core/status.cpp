/*
 * Builds the status line and the command flags from three counts: computeStatus fills a fresh view
 * on each call and keeps no state, and enabled() reads one flag of that view back by group.
 */
#include "core/status.h"

#include <string>

namespace tamberlin {
namespace {

// The labels carry all the spacing, since the pieces are joined as they stand: 5, 2 and 0 give
// "Addresses Displayed: 5   Selected: 2   Files Saved:  0".
inline constexpr std::string_view kAddressesDisplayed = "Addresses Displayed: ";
inline constexpr std::string_view kSelected = "   Selected: ";
inline constexpr std::string_view kFilesSaved = "   Files Saved:  ";

}  // namespace

bool StatusView::enabled(EnableGroup group) const {
  switch (group) {
    case EnableGroup::List:
      return listGroup;
    case EnableGroup::Selection:
      return selectionGroup;
    case EnableGroup::Copy:
      return copyGroup;
    case EnableGroup::Export:
      return exportGroup;
  }
  // Reached only by a value outside the four enumerators, such as a cast integer; it counts as
  // disabled.
  return false;
}

StatusView computeStatus(std::int32_t entries, std::int32_t selected,
                         std::int32_t overflowFilesSaved) {
  StatusView view;
  view.entryCount = entries;
  view.selectedCount = selected;
  view.statusText.append(kAddressesDisplayed).append(std::to_string(entries));
  view.statusText.append(kSelected).append(std::to_string(selected));
  view.statusText.append(kFilesSaved).append(std::to_string(overflowFilesSaved));
  view.caption = kMainCaption;
  view.fileScanLabel = kFileScanListLabel;
  // A zero or negative count leaves its group disabled.
  view.listGroup = entries > 0;
  view.selectionGroup = selected > 0;
  view.copyGroup = view.selectedCount > 0;
  view.exportGroup = true;
  return view;
}

}  // namespace tamberlin
