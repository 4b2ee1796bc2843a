#pragma once
// The harvested list as export text, written to standard output or to a file
// with exactly the bytes of the window's export files.
#include <span>
#include <string_view>

#include "cli/options.h"
#include "core/text_list_file.h"

namespace tamberlin::cli {

// Every entry of the list, as delimited text lines or as the web page, each line
// ended by CR LF, handed out line by line: a list of millions of entries is
// never held as text all at once.
void exportText(std::span<const std::string_view> list, const Options& options, ContentWriter& out);

// To options.outputFile through the atomic text list file writer, or to
// standard output.
void writeOutput(std::span<const std::string_view> list, const Options& options);

}  // namespace tamberlin::cli
