#pragma once
// The harvested list as export text, written to standard output or to a file
// with exactly the bytes of the window's export files.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/options.h"
#include "core/sorted_string_list.h"

namespace tamberlin::cli {

// Every entry of the list, as delimited text lines or as the web page, each line
// ended by CR LF, in one buffer: a list of millions of entries costs one
// allocation instead of one per line.
std::string exportText(const SortedStringList& list, const Options& options);

// Throws Failure with "Stream write error" when the stream fails.
void writeText(std::FILE* out, std::string_view text);

// To `path` through the atomic text list file writer, or to standard output.
void writeOutput(std::string_view text, const std::optional<std::string>& path);

}  // namespace tamberlin::cli
