#pragma once
// tamberlin-harvest --merge LIST...: the lists the harvester wrote, merged into
// one as they are read, written with the harvest's output options. Answers the
// exit status.
#include "cli/options.h"

namespace tamberlin::cli {

int mergeMain(const Options& options);

}  // namespace tamberlin::cli
