#include "cli/harvest_command.h"

#include <unistd.h>

#include <cstdio>
#include <optional>
#include <string_view>

#include "cli/error_line.h"
#include "cli/harvest_host.h"
#include "cli/help_text.h"
#include "cli/merge_command.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/progress_line.h"
#include "core/collation.h"
#include "core/failure.h"
#include "core/folder_walk.h"
#include "core/scan_run.h"
#include "core/sorted_string_list.h"
#include "core/text_list_file.h"

namespace tamberlin::cli {
namespace {

// The starting address list. Throws Failure when the --list file cannot be read.
SortedStringList loadStartList(const Options& options, const Collation& collation) {
  SortedStringList list(collation);
  if (options.listFile) list.addAll(readTextListFile(*options.listFile));
  return list;
}

// The entries as given, or with -R each folder in place of the files below it.
std::vector<std::string> queuedEntries(const Options& options) {
  if (!options.recursive) return options.entries;
  FolderWalk walk;
  // Nothing stops this walk, so it always answers.
  return *expandFolderEntries(options.entries, walk);
}

}  // namespace

int harvestMain(const std::vector<std::string>& args) {
  ParsedCommandLine parsed = parseCommandLine(args);
  const Options& options = parsed.options;
  if (!parsed.usageError.empty()) return usageError(parsed.usageError);
  if (options.help || options.version) {
    std::string text = options.help ? helpText() : versionText();
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? kExitAllScanned : kExitCannotWrite;
  }

  if (options.merge) return mergeMain(options);

  // The lists keep a pointer to the collation: it outlives them all.
  Collation collation = Collation::fromEnvironment(options.forms);
  std::optional<SortedStringList> start;
  try {
    start = loadStartList(options, collation);
  } catch (const Failure& failure) {
    printError(pathAndReason(failure));
    return kExitUsage;
  }

  const std::vector<std::string> entries = queuedEntries(options);
  ProgressLine progress(stderr, isatty(STDERR_FILENO) == 1, entries.size());
  HarvestHost host(entries, std::move(*start), progress, options.quiet);
  ScanRunSettings settings{options.listmax, /*autosaveOverflow=*/true, options.overflowDir};
  ScanOptions scanOptions;
  scanOptions.decompress = options.decompress;
  scanOptions.forms = options.forms;
  try {
    ScanRun(host, settings, scanOptions).run();
    progress.erase();
    writeOutput(host.addressList(), options);
  } catch (const Failure& failure) {
    progress.erase();
    printError(pathAndReason(failure));
    return kExitCannotWrite;
  }
  return host.everyFileScanned() ? kExitAllScanned : kExitNotAllScanned;
}

}  // namespace tamberlin::cli
