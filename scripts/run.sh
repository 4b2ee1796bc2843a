#!/usr/bin/env bash
# Starts the window when there is a display; elsewhere it says how to get one
# and runs the command-line harvester over the bundled samples instead.
set -euo pipefail
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)

if [ -x "$build/tamberlin" ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; }; then
  exec "$build/tamberlin"
fi
if [ -x "$build/tamberlin" ]; then
  echo "No display here: start the window with 'xvfb-run -a $build/tamberlin' or from a desktop session. Harvesting the samples instead:"
fi
exec "$build/tamberlin-harvest" "$here"/samples/*
