#pragma once
// The one-line messages tamberlin-harvest prints on standard error, GNU style:
// the program's name, a colon, the message.
#include <string_view>

namespace tamberlin::cli {

void printError(std::string_view message);
// Prints the message with a pointer to --help and answers the usage exit status.
int usageError(std::string_view message);

}  // namespace tamberlin::cli
