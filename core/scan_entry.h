#pragma once
// The file scan entry: a path, an 8-character mark and, once scanned, a result.
#include <string>
#include <string_view>

namespace tamberlin {

inline constexpr std::string_view kAddMark = " + Plus ";
inline constexpr std::string_view kRemoveMark = " - Minus";
inline constexpr std::string_view kScanCompleted = " - Scan Completed";
inline constexpr std::string_view kAccessDenied = " - Access Denied";

// True (a remove-file) when the entry's last 8 characters are " - Minus".
bool isRemoveEntry(std::string_view entry);
// The entry without its last 8 characters.
std::string entryPath(std::string_view entry);
// Either result text anywhere in the entry marks it finished (a path that itself
// holds one counts too, as it always has).
bool isFinishedEntry(std::string_view entry);
std::string makeAddEntry(std::string_view path);
std::string makeRemoveEntry(std::string_view path);

}  // namespace tamberlin
