#pragma once
// The harvested list as export text, written to standard output or to a file
// with exactly the bytes of the window's export files.
#include "cli/options.h"
#include "core/sorted_string_list.h"

namespace tamberlin::cli {

// Every entry of the list, as delimited text lines or as the web page, to
// options.outputFile through the atomic text list file writer, or to standard
// output; handed out line by line, so a list of millions of entries is never
// held as text all at once.
void writeOutput(const SortedStringList& list, const Options& options);

}  // namespace tamberlin::cli
