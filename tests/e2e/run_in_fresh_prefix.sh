#!/bin/bash
# Runs a Windows test program under Wine in a fresh copy of the prefix
# template, on the current display or, without one (or with
# QUILLMOOR_OWN_DISPLAY set), on a private Xvfb; ends
# every Wine process of that prefix and deletes the copy afterwards.
# CTest calls it as the cross-compiling emulator of the end-to-end tests:
#   run_in_fresh_prefix.sh PROGRAM.exe [ARGUMENTS...]
# QUILLMOOR_WINE_TEMPLATE names the template folder (made when missing).
set -uo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Inside the display: the program, then every process of the prefix ends.
if [ "${1:-}" = "--inside-display" ]; then
    shift
    wine "$@"
    status=$?
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    exit $status
fi

[ $# -ge 1 ] || { echo "usage: run_in_fresh_prefix.sh PROGRAM.exe [ARGUMENTS...]" >&2; exit 2; }
template=${QUILLMOOR_WINE_TEMPLATE:?QUILLMOOR_WINE_TEMPLATE is not set}
bash "$here/../../scripts/wine-template.sh" "$template" || exit 1

prefix=$(mktemp -d "${TMPDIR:-/tmp}/quillmoor-prefix.XXXXXX")
wash_cleanup() { :; }
trap 'wash_cleanup; rm -rf "$prefix"' EXIT
cp -a "$template/." "$prefix/"
# The drive washer tests get small drives of their own (wash_drives.sh).
[ -n "${QUILLMOOR_WASH_DRIVES:-}" ] && source "$here/wash_drives.sh"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine's Recycle Bin is the freedesktop trash under XDG_DATA_HOME: keep the
# one the tests fill and empty inside the prefix, away from the user's own.
export XDG_DATA_HOME="$prefix/xdg-data"
mkdir -p "$XDG_DATA_HOME"

if [ -n "${DISPLAY:-}" ] && [ -z "${QUILLMOOR_OWN_DISPLAY:-}" ]; then
    bash "${BASH_SOURCE[0]}" --inside-display "$@"
else
    xvfb-run -a -s "-screen 0 1024x768x24" bash "${BASH_SOURCE[0]}" --inside-display "$@"
fi
