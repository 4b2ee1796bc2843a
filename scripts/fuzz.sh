#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into BUILD_DIR and runs each for
# SECONDS, starting from the seeds in fuzz/corpus/<target>/ (only read; new
# inputs go to BUILD_DIR/fuzz/work/<target>/, findings to BUILD_DIR/fuzz/).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-fuzz}
seconds=${2:-60}

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DTAMBERLIN_FUZZ=ON -DTAMBERLIN_GUI=OFF \
  -DTAMBERLIN_BUILD_BENCH=OFF -DTAMBERLIN_BUILD_TESTS=OFF -DTAMBERLIN_FUZZ_SECONDS="$seconds"
cmake --build "$build" --target fuzz_targets
# One target at a time: each one keeps a core busy on its own.
ctest --test-dir "$build" --output-on-failure -L fuzz -j1
