#!/usr/bin/env bash
# The Firefox Cache item against GNU shred on the same small files, in one
# run on one disk: a profile's Cache folder of FILES files of 1 to 16 KiB
# (the same sizes and bytes each time) shredded by the item with DoD under
# Wine (shredbench.exe --firefox-appdata), then by
# `find ... -exec shred -n 3 -u {} +`. Prints seconds (medians of REPEAT runs),
# milliseconds per file and the ratio ours/shred for each count in FILES.
# Build shredbench first (bench/README.md).
set -euo pipefail

SHREDBENCH=${SHREDBENCH:-$(cd "$(dirname "$0")/.." && pwd)/build/windows/bench/shredbench.exe}
WORK=${WORK:-/var/tmp/quillmoor-bench-firefox}   # must be on a disk, not tmpfs
FILES=${FILES:-"5000"}                           # one or more folder sizes
REPEAT=${REPEAT:-3}

die() { echo "firefox_cache.sh: $*" >&2; exit 1; }
[ -f "$SHREDBENCH" ] || die "no $SHREDBENCH; build the target shredbench with mingw first"
for tool in shred wine wineserver Xvfb python3; do command -v $tool >/dev/null || die "$tool is missing"; done
mkdir -p "$WORK"
case "$(stat -f -c %T "$WORK")" in tmpfs | ramfs) die "$WORK is in memory; pick a folder on a disk" ;; esac

export WINEPREFIX=${WINEPREFIX:-$WORK/wineprefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -d "$WINEPREFIX" ] || wineboot -i >/dev/null 2>&1
wineserver -k 2>/dev/null || true
wineserver -p
rm -f "$WORK/display"
Xvfb -displayfd 3 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$WORK/display")"

appdata="$WORK/appdata"
cache="$appdata/Mozilla/Firefox/Profiles/bench.default/Cache"
windows_appdata="Z:${appdata//\//\\}"
median() { tr ' ' '\n' | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

make_cache() {
    rm -rf "$cache"
    python3 - "$cache" "$1" <<'PY'
import os, random, sys
folder, count = sys.argv[1], int(sys.argv[2])
os.makedirs(folder)
rng = random.Random(20240501)
for i in range(count):
    with open(os.path.join(folder, "%05X%s" % (i, "d01" if i % 2 else "m01")), "wb") as f:
        f.write(rng.randbytes(rng.randint(1024, 16384)))
PY
    sync
}

# time_runs COUNT COMMAND...: the median whole-process seconds of REPEAT runs.
time_runs() {
    local count=$1
    shift
    local times=() start end
    for _ in $(seq "$REPEAT"); do
        make_cache "$count"
        start=$(date +%s.%N)
        "$@" >"$WORK/out" 2>&1 || { cat "$WORK/out" >&2; die "failed: $*"; }
        end=$(date +%s.%N)
        [ -z "$(ls -A "$cache" 2>/dev/null)" ] || die "$* left files in the cache folder"
        times+=("$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')")
    done
    echo "  $* : ${times[*]}" >&2
    echo "${times[*]}" | median
}

printf '%-8s %12s %12s %14s %14s %8s\n' files "ours s" "shred s" "ours ms/file" "shred ms/file" ratio
for count in $FILES; do
    ours=$(time_runs "$count" wine "$SHREDBENCH" --method DoD --firefox-appdata "$windows_appdata")
    log_line=$(awk '/^log:/ { sub(/^log: /, ""); print }' "$WORK/out")
    peer=$(time_runs "$count" find "$cache" -type f -exec shred -n 3 -u {} +)
    awk -v n="$count" -v o="$ours" -v p="$peer" 'BEGIN {
        printf "%-8d %12.3f %12.3f %14.2f %14.2f %7.2fx\n", n, o, p, 1000 * o / n, 1000 * p / n, o / p }'
    echo "  log line of the item: $log_line"
done
rm -rf "$appdata"
