#pragma once
// The harvested list as export text, written to standard output or to a file
// with exactly the bytes of the window's export files, handed out line by line:
// a list of millions of entries is never held as text all at once.
#include <span>
#include <string_view>

#include "cli/options.h"
#include "core/export_writer.h"

namespace tamberlin::cli {

// To options.outputFile through the atomic text list file writer, or to
// standard output: every address a source hands out (a list merged as it is
// read), or every entry of a list held whole.
void writeOutput(const AddressSource& addresses, const Options& options);
void writeOutput(std::span<const std::string_view> list, const Options& options);

}  // namespace tamberlin::cli
