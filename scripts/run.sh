#!/usr/bin/env bash
# Starts the window when there is a display; elsewhere it says how to get one
# and runs the command-line harvester over the bundled samples instead.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")/.." && pwd)

if [ -x "$build/tamberlin" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$build/tamberlin"
fi
if [ -x "$build/tamberlin" ]; then
  echo "No display here: start the window with 'xvfb-run -a $build/tamberlin' or from a desktop session."
fi
# Relative sample paths keep the per-file result lines short.
cd "$here"
echo "Harvesting the bundled samples: tamberlin-harvest -z samples/*"
echo "(each file with its result, then the sorted list; see '$build/tamberlin-harvest --help')"
echo
# The result lines go straight to the terminal while the list is collected,
# then the list follows, numbered.
status=0
list=$("$build/tamberlin-harvest" -z -- samples/*) || status=$?
echo
printf '%s\n' "$list" | tr -d '\r' | nl -w3 -s'  '
exit "$status"
