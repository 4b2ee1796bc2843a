#!/usr/bin/env bash
# The PNG icons are committed; this redraws them from the SVG into a scratch
# folder and fails when a committed one differs, so that a changed SVG cannot
# ship with stale PNGs. Usage: check-icons.sh ICONS_DIR
set -euo pipefail
icons=$1
command -v compare >/dev/null || { echo "missing ImageMagick: run 'make deps'" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
bash "$icons/render.sh" "$scratch"

failures=0
for fresh in "$scratch"/*.png; do
  name=$(basename "$fresh")
  committed=$icons/$name
  if [ ! -f "$committed" ]; then
    echo "FAIL: $name is drawn from the SVG but not committed" >&2
    failures=$((failures + 1))
    continue
  fi
  # Count the pixels that differ by more than rounding; compare prints the count.
  differing=$(compare -metric AE -fuzz 2% "$committed" "$fresh" null: 2>&1 || true)
  if [ "$differing" != 0 ]; then
    echo "FAIL: $name differs from the SVG's rendering in $differing pixels;" \
      "redraw with packaging/icons/render.sh" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || exit 1
echo "the committed icons match tamberlin.svg"
