#pragma once
// The command line of tamberlin-harvest: options may stand anywhere (GNU style),
// entries keep their order, and "--" makes every later argument a path.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/address_forms.h"

namespace tamberlin::cli {

enum class OutputFormat { Text, Html };

// A --files0-from list: read when the run starts, its paths are queued where
// the option stood, before entries[position].
struct PathListOption {
  std::string file;
  std::size_t position = 0;
};

struct Options {
  // File scan entries (path + mark), in the order given.
  std::vector<std::string> entries;
  std::vector<PathListOption> pathLists;
  std::optional<std::string> listFile;
  std::string listmax = "30000";
  std::string overflowDir = ".";
  OutputFormat format = OutputFormat::Text;
  // The Delimiter and Textid preference values the export maps to characters.
  std::string delimiterValue = "0";
  std::string quoteValue = "0";
  // The rule that harvests addresses and tells the list's entries apart.
  AddressForms forms = AddressForms::Classic;
  std::optional<std::string> outputFile;
  // A folder entry queues the files below it.
  bool recursive = false;
  // Look inside compressed files and archives.
  bool decompress = false;
  bool quiet = false;
  bool help = false;
  bool version = false;
  // --merge: the entries are lists to merge, not files to scan.
  bool merge = false;
  // The long names of the options given, in order.
  std::vector<std::string_view> named;
};

struct ParsedCommandLine {
  Options options;
  // One line naming the bad argument; empty when the command line is usable.
  std::string usageError;
};

// `args` excludes the program name. --help and --version end the parsing where
// they stand; a usage error ends it at the first bad argument.
ParsedCommandLine parseCommandLine(const std::vector<std::string>& args);

}  // namespace tamberlin::cli
