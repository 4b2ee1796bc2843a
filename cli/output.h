#pragma once
// The harvested list as export text, written to standard output or to a file
// with exactly the bytes of the window's export files.
#include <functional>
#include <string_view>

#include "cli/options.h"
#include "core/sorted_string_list.h"
#include "core/text_list_file.h"

namespace tamberlin::cli {

// Hands every address of a list, in order, to the sink it is given: a list
// held whole, or one merged as it is read.
using AddressSink = std::function<void(std::string_view)>;
using AddressSource = std::function<void(const AddressSink&)>;

// Every address, as delimited text lines or as the web page, each line ended
// by CR LF, handed out line by line: a list of millions of entries is never
// held as text all at once.
void exportText(const AddressSource& addresses, const Options& options, ContentWriter& out);

// To options.outputFile through the atomic text list file writer, or to
// standard output.
void writeOutput(const AddressSource& addresses, const Options& options);
void writeOutput(const SortedStringList& list, const Options& options);

}  // namespace tamberlin::cli
