#!/bin/bash
# Makes a Wine prefix template once (wineboot -i takes a while), so that each
# Windows test run can start from a fresh copy of it. Safe to call from tests
# that run in parallel: the first caller builds it, the others wait.
# Usage: scripts/wine-template.sh TEMPLATE_DIR
set -euo pipefail
template=$(realpath -m "${1:?usage: wine-template.sh TEMPLATE_DIR}")  # Wine wants an absolute path
ready="$template/.quillmoor-template-ready"
[ -f "$ready" ] && exit 0

mkdir -p "$(dirname "$template")"
exec 9>"$template.lock"
flock 9
[ -f "$ready" ] && exit 0

rm -rf "$template"
export WINEPREFIX="$template" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
echo "Creating the Wine prefix template $template ..." >&2
if ! wineboot -i >/dev/null 2>&1; then
    echo "wine-template: wineboot -i failed for $template" >&2
    exit 1
fi
wineserver -w
# Wine links Desktop, Documents and the like to the Linux home folder; the
# tests and the demo erase and shred inside the prefix, so every such folder
# becomes a plain folder of the prefix.
find "$template/drive_c/users" -mindepth 2 -maxdepth 2 -type l | while read -r link; do
    rm "$link"
    mkdir "$link"
done
touch "$ready"
