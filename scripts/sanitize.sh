#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer into BUILD_DIR and runs it. Any sanitizer report
# fails the run, also one from a child process (tamberlin-harvest, tamberlin)
# whose exit status a test does not look at: every report is written to a log
# file in BUILD_DIR/sanitizer-reports, and the run fails when one exists.
# Tests labelled no_sanitize are left out.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}

# Debug: the sanitizers need no optimiser, and it builds in half the time.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DTAMBERLIN_SANITIZE=ON -DTAMBERLIN_BUILD_BENCH=OFF
cmake --build "$build"

reports="$PWD/$build/sanitizer-reports"
rm -rf "$reports"
mkdir -p "$reports"
# exitcode: a status no test expects, so a report can never pass for a failure
# the program was asked to report.
export ASAN_OPTIONS="detect_leaks=1:exitcode=86:log_path=$reports/asan:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$reports/ubsan"
export QT_QPA_PLATFORM=offscreen

status=0
ctest --test-dir "$build" --output-on-failure -j2 --timeout 1200 -LE no_sanitize || status=$?
if compgen -G "$reports/*" > /dev/null; then
  echo "Sanitizer reports:" >&2
  for report in "$reports"/*; do
    echo "==== $report" >&2
    cat "$report" >&2
  done
  status=1
fi
exit $status
