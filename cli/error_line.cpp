/*
 * Formats the error lines; usageError() goes through printError(), so both share one prefix and
 * stream.
 */
#include "cli/error_line.h"

#include <cstdio>
#include <string>

#include "cli/harvest_command.h"
#include "cli/help_text.h"

namespace tamberlin::cli {

void printError(std::string_view message) {
  // A string_view need not end in NUL, so its length bounds the print.
  std::fprintf(stderr, "%s: %.*s\n", std::string(kProgramName).c_str(),
               static_cast<int>(message.size()), message.data());
}

int usageError(std::string_view message) {
  printError(std::string(message) + " (try '" + std::string(kProgramName) + " --help')");
  return kExitUsage;
}

}  // namespace tamberlin::cli
