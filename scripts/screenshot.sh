#!/usr/bin/env bash
# Saves docs/screenshot.png: the main window as it opens, on a
# virtual X server, with a configuration folder of its own.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$here/build}"
app="$build/tamberlin"
out="$here/docs/screenshot.png"
[ -x "$app" ] || { echo "build $app first (make build)" >&2; exit 1; }
for tool in xvfb-run xdotool import; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
mkdir -p "$here/docs"
config="$(mktemp -d)"
trap 'rm -rf "$config"' EXIT

XDG_CONFIG_HOME="$config" APP="$app" OUT="$out" timeout -k 2 60 \
  xvfb-run -a -s "-screen 0 800x500x24" bash -c '
    "$APP" & app=$!
    win=$(timeout 20 xdotool search --sync --onlyvisible --name "^Tamberlin $" | head -n 1)
    [ -n "$win" ] || { kill $app; exit 3; }
    xdotool windowmove --sync "$win" 0 0
    sleep 1
    import -window "$win" "$OUT"
    kill $app
  '
echo "saved $out"
