#pragma once
// The texts of --help and --version. The manual page is generated from --help
// with help2man, so it follows the GNU layout: usage, options, sections.
#include <string>
#include <string_view>

namespace tamberlin::cli {

inline constexpr std::string_view kProgramName = "tamberlin-harvest";

std::string helpText();
std::string versionText();

}  // namespace tamberlin::cli
