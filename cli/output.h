#pragma once
// The harvested list as export lines, written to standard output or to a file
// with exactly the bytes of the window's export files.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "cli/options.h"
#include "core/sorted_string_list.h"

namespace tamberlin::cli {

// Every entry of the list, as delimited text lines or as the web page.
std::vector<std::string> exportLines(const SortedStringList& list, const Options& options);

// Each line followed by CR LF. Throws Failure with "Stream write error" when the
// stream fails.
void writeLines(std::FILE* out, const std::vector<std::string>& lines);

// To `path` through the atomic text list file writer, or to standard output.
void writeOutput(const std::vector<std::string>& lines, const std::optional<std::string>& path);

}  // namespace tamberlin::cli
