#pragma once
// The paths named in a --files0-from file: each ended by a NUL byte, as
// `find -print0` writes them (the last may lack its NUL). Standard input for
// "-". A list of any length, so that no command-line limit splits one harvest
// into several runs.
#include <string>
#include <string_view>
#include <vector>

namespace tamberlin::cli {

inline constexpr std::string_view kStandardInputName = "-";

// Throws Failure with one line naming the file and the system's reason when
// it cannot be read.
std::vector<std::string> readPathList(const std::string& file);

}  // namespace tamberlin::cli
