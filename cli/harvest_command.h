#pragma once
// One whole tamberlin-harvest invocation: parse, load the starting list, run the
// scan, write the list. Answers the exit status.
#include <string>
#include <vector>

namespace tamberlin::cli {

inline constexpr int kExitAllScanned = 0;
inline constexpr int kExitNotAllScanned = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitCannotWrite = 3;

// `args` excludes the program name.
int harvestMain(const std::vector<std::string>& args);

}  // namespace tamberlin::cli
