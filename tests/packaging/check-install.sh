#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR and builds the Debian package from it,
# then checks what a desktop user and a distribution get: every file in its place,
# a desktop entry and AppStream data that the freedesktop tools accept, a manual
# page that renders cleanly and names every option of --help, version output, and
# a package that holds the programs, the menu entry and the icon.
#
# CTest hands in the build's paths through the environment: BUILD_DIR, SOURCE_DIR,
# CMAKE, CPACK, BINDIR, DATADIR, MANDIR (absolute, below the install prefix),
# VERSION, APP_ID, HAS_GUI (1 when the window program is built), ICON_SIZES.
# Every check runs and reports; the script fails when any of them failed.
set -uo pipefail

for tool in desktop-file-validate appstreamcli man col dpkg-deb dpkg-shlibdeps file; do
  command -v "$tool" >/dev/null || { echo "missing tool $tool: run 'make deps'" >&2; exit 1; }
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
need_file() { [ -f "$1" ] || fail "not installed: ${1#"$root"}"; }
# A manual page must render without a single warning from man or groff.
check_manpage() {
  need_file "$1"
  local locale warnings
  for locale in C C.UTF-8; do
    warnings=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$1" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "man reports on $(basename "$1") in $locale: $warnings"
  done
}

root=$scratch/root
if ! DESTDIR=$root "$CMAKE" --install "$BUILD_DIR" >"$scratch/install.log" 2>&1; then
  cat "$scratch/install.log" >&2
  echo "FAIL: cmake --install" >&2
  exit 1
fi
bin=$root$BINDIR
data=$root$DATADIR
man1=$root$MANDIR/man1

# --- the command-line programs and their manual pages ---
# check_command PROGRAM STATUS...: installed and executable, its version the
# project's, and a manual page with the usual sections that names every option
# of its --help and documents each exit STATUS.
check_command() {
  local program=$1 manpage=$man1/$1.1 version_line rendered section options option status
  shift
  need_file "$bin/$program"
  [ -x "$bin/$program" ] || fail "$program is not executable"
  version_line=$("$bin/$program" --version | head -n 1)
  [[ $version_line == "$program "*" $VERSION" ]] ||
    fail "$program --version says '$version_line', not the version $VERSION"

  check_manpage "$manpage"
  rendered=$(LC_ALL=C MANWIDTH=80 man -l "$manpage" 2>/dev/null | col -b)
  for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" EXAMPLES; do
    grep -qx "$section" <<<"$rendered" || fail "the manual page of $program has no $section section"
  done
  # An option line of --help starts with a dash; its names stand before the first
  # gap of two blanks ("  -o, --output=FILE    write ..."), each maybe with "=ARG".
  options=$("$bin/$program" --help |
    sed -n 's/^ *\(-[^ ].*\)$/\1/p' | sed 's/  .*//' | tr ',' '\n' | sed 's/^ *//; s/[= ].*//')
  [ -n "$options" ] || fail "found no options in $program --help"
  for option in $options; do
    grep -qE -- "(^|[^[:alnum:]-])$option([^[:alnum:]-]|$)" <<<"$rendered" ||
      fail "option $option of $program --help is missing from the manual page"
  done
  for status in "$@"; do
    sed -n '/^EXIT STATUS$/,/^[A-Z]/p' <<<"$rendered" | grep -qE "^ +$status " ||
      fail "exit status $status of $program is not documented in the manual page"
  done
}
check_command tamberlin-harvest 0 1 2 3
check_command tamberlin-cluster 0 1 2 3 4

# --- the window program and its desktop integration ---
if [ "$HAS_GUI" = 1 ]; then
  need_file "$bin/tamberlin"
  version_line=$(QT_QPA_PLATFORM=offscreen "$bin/tamberlin" --version 2>/dev/null | head -n 1)
  [ "$version_line" = "tamberlin $VERSION" ] ||
    fail "tamberlin --version says '$version_line', not 'tamberlin $VERSION'"
  check_manpage "$man1/tamberlin.1"
  if [ -f "$SOURCE_DIR/ui/help/Tamberlin.hlp" ]; then
    need_file "$data/tamberlin/Tamberlin.hlp"
  fi

  desktop=$data/applications/tamberlin.desktop
  need_file "$desktop"
  desktop-file-validate "$desktop" >&2 || fail "desktop-file-validate rejects tamberlin.desktop"
  for entry in "Name=Tamberlin" "GenericName=Address Harvester" "Exec=tamberlin" \
    "Icon=tamberlin" "Terminal=false" "Categories=Utility;Qt;"; do
    grep -qxF "$entry" "$desktop" || fail "tamberlin.desktop lacks the line $entry"
  done
  grep -q '^Comment=.' "$desktop" || fail "tamberlin.desktop has no Comment"

  need_file "$data/icons/hicolor/scalable/apps/tamberlin.svg"
  for size in $ICON_SIZES; do
    png=$data/icons/hicolor/${size}x${size}/apps/tamberlin.png
    need_file "$png"
    [ -f "$png" ] && { file "$png" | grep -q "PNG image data, $size x $size,"; } ||
      fail "the ${size}x${size} icon is not a $size by $size PNG"
  done

  metainfo=$data/metainfo/$APP_ID.metainfo.xml
  need_file "$metainfo"
  appstreamcli validate --no-net "$metainfo" >&2 || fail "appstreamcli rejects $APP_ID.metainfo.xml"
  grep -qF '<launchable type="desktop-id">tamberlin.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not launch tamberlin.desktop"
  grep -m1 '<release ' "$metainfo" | grep -qF "version=\"$VERSION\"" ||
    fail "the newest release in the metainfo is not $VERSION"
fi

# --- the Debian package ---
if "$CPACK" --config "$BUILD_DIR/CPackConfig.cmake" -G DEB -B "$scratch/deb" \
  >"$scratch/cpack.log" 2>&1; then
  deb=$scratch/deb/tamberlin_${VERSION}_$(dpkg --print-architecture).deb
  if [ -f "$deb" ]; then
    contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
    wanted=("$BINDIR/tamberlin-harvest" "$MANDIR/man1/tamberlin-harvest.1"
      "$BINDIR/tamberlin-cluster" "$MANDIR/man1/tamberlin-cluster.1")
    if [ "$HAS_GUI" = 1 ]; then
      wanted+=("$BINDIR/tamberlin" "$MANDIR/man1/tamberlin.1"
        "$DATADIR/applications/tamberlin.desktop"
        "$DATADIR/icons/hicolor/scalable/apps/tamberlin.svg"
        "$DATADIR/icons/hicolor/48x48/apps/tamberlin.png"
        "$DATADIR/metainfo/$APP_ID.metainfo.xml")
    fi
    for path in "${wanted[@]}"; do
      grep -qxF ".$path" <<<"$contents" || fail "the package lacks $path"
    done
    [ "$(dpkg-deb -f "$deb" Section)" = utils ] || fail "the package's section is not utils"
    dpkg-deb -f "$deb" Depends | grep -q 'libc6' ||
      fail "the package's Depends were not computed from the binaries"
    [ "$(dpkg-deb -f "$deb" Suggests)" = python3-distributed ] ||
      fail "the package does not suggest python3-distributed for tamberlin-cluster"
  else
    fail "cpack made no $(basename "$deb"): $(ls "$scratch/deb")"
  fi
else
  cat "$scratch/cpack.log" >&2
  fail "cpack could not build the package"
fi

[ "$failures" -eq 0 ] || { echo "$failures packaging check(s) failed" >&2; exit 1; }
echo "packaging checks passed"
