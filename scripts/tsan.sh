#!/usr/bin/env bash
# Builds the engine's and the command line's tests with ThreadSanitizer into
# BUILD_DIR and runs them: a scan run reads files ahead, and big ones in parts,
# on worker threads, and the harvester the command-line tests start is built
# the same way. The window tests are left out, as Qt itself is not built for
# ThreadSanitizer and would only add noise. Any report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-tsan}

# Optimised with debug information: ThreadSanitizer slows code down tenfold.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTAMBERLIN_BUILD_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="-fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread"
cmake --build "$build" --target core_tests cli_tests

export TSAN_OPTIONS="halt_on_error=1:exitcode=86"
"$build/core_tests" --gtest_brief=1
"$build/cli_tests" --gtest_brief=1
