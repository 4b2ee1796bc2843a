#include "cli/harvest_command.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

#include "cli/error_line.h"
#include "cli/harvest_host.h"
#include "cli/help_text.h"
#include "cli/merge_command.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/path_list.h"
#include "cli/progress_line.h"
#include "core/collation.h"
#include "core/failure.h"
#include "core/folder_walk.h"
#include "core/scan_entry.h"
#include "core/scan_run.h"
#include "core/sorted_string_list.h"
#include "core/text_list_file.h"

namespace tamberlin::cli {
namespace {

constexpr std::string_view kInputTwice =
    "standard input cannot hold the path list and be scanned as '-' too";

// The entries with the paths of every --files0-from list queued where the
// option stood. Throws Failure when a list cannot be read, or when standard
// input would be both a list and a file to scan.
std::vector<std::string> allEntries(const Options& options) {
  std::vector<std::string> entries;
  bool listFromInput = false;
  std::size_t next = 0;
  for (const PathListOption& list : options.pathLists) {
    entries.insert(entries.end(), options.entries.begin() + static_cast<std::ptrdiff_t>(next),
                   options.entries.begin() + static_cast<std::ptrdiff_t>(list.position));
    next = list.position;
    for (const std::string& path : readPathList(list.file)) entries.push_back(makeAddEntry(path));
    listFromInput = listFromInput || list.file == kStandardInputName;
  }
  entries.insert(entries.end(), options.entries.begin() + static_cast<std::ptrdiff_t>(next),
                 options.entries.end());
  const bool scansInput = std::any_of(entries.begin(), entries.end(), [](const std::string& e) {
    return entryPath(e) == kStandardInputName;
  });
  if (listFromInput && scansInput) throw Failure(std::string(kInputTwice));
  return entries;
}

// A lone "-" is standard input.
std::unique_ptr<ByteSource> openForScan(const std::string& path) {
  return path == kStandardInputName ? openStandardInputForScan() : openFileForScan(path);
}

// The starting address list. Throws Failure when the --list file cannot be read.
SortedStringList loadStartList(const Options& options, const Collation& collation) {
  SortedStringList list(collation);
  if (options.listFile) list.addAll(readTextListFile(*options.listFile));
  return list;
}

// The entries as given, or with -R each folder in place of the files below it.
std::vector<std::string> queuedEntries(const Options& options, std::vector<std::string> entries) {
  if (!options.recursive) return entries;
  FolderWalk walk;
  // Nothing stops this walk, so it always answers.
  return *expandFolderEntries(entries, walk);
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

  std::vector<std::string> entries;
  try {
    entries = queuedEntries(options, allEntries(options));
  } catch (const Failure& failure) {
    printError(pathAndReason(failure));
    return kExitUsage;
  }
  // The lists keep a pointer to the collation: it outlives them all.
  Collation collation = Collation::fromEnvironment(options.forms);
  std::optional<SortedStringList> start;
  try {
    start = loadStartList(options, collation);
  } catch (const Failure& failure) {
    printError(pathAndReason(failure));
    return kExitUsage;
  }

  ProgressLine progress(stderr, isatty(STDERR_FILENO) == 1, entries.size());
  HarvestHost host(std::move(entries), std::move(*start), progress, options.quiet);
  ScanRunSettings settings{options.listmax, /*autosaveOverflow=*/true, options.overflowDir};
  ScanOptions scanOptions;
  scanOptions.decompress = options.decompress;
  scanOptions.forms = options.forms;
  scanOptions.opener = openForScan;
  try {
    ScanRun(host, settings, scanOptions).run();
    progress.erase();
    writeOutput(host.harvestedList(), options);
  } catch (const Failure& failure) {
    progress.erase();
    printError(pathAndReason(failure));
    return kExitCannotWrite;
  }
  return host.everyFileScanned() ? kExitAllScanned : kExitNotAllScanned;
}

}  // namespace tamberlin::cli
