#!/usr/bin/env bash
# Whole-process comparison of shredding on one disk in one run: the program's
# own code (shredbench.exe under Wine) against GNU shred, srm from Debian's
# secure-delete and the raw write bandwidth of dd conv=fsync. Prints a table
# of seconds (medians of REPEAT runs), per-pass bandwidth and ratios. How to
# build and run: README.md.
set -euo pipefail

SHREDBENCH=${SHREDBENCH:-$(cd "$(dirname "$0")/.." && pwd)/build/windows/bench/shredbench.exe}
WORK=${WORK:-/var/tmp/quillmoor-bench}   # must be on a disk, not tmpfs
SIZE_MIB=${SIZE_MIB:-256}                # the big file
SRM_MIB=${SRM_MIB:-16}                   # srm's 38 synced writes are slow: smaller file
FILES=${FILES:-10000}                    # the temporary folder's small files
REPEAT=${REPEAT:-3}                      # runs per measurement (folder runs: FOLDER_REPEAT)
FOLDER_REPEAT=${FOLDER_REPEAT:-1}

die() { echo "compare.sh: $*" >&2; exit 1; }
[ -f "$SHREDBENCH" ] || die "no $SHREDBENCH; build the target shredbench with mingw first"
for tool in shred srm dd wine wineserver Xvfb python3; do command -v $tool >/dev/null || die "$tool is missing"; done
mkdir -p "$WORK"
case "$(stat -f -c %T "$WORK")" in tmpfs | ramfs) die "$WORK is in memory; pick a folder on a disk" ;; esac

export WINEPREFIX=${WINEPREFIX:-$WORK/wineprefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -d "$WINEPREFIX" ] || wineboot -i >/dev/null 2>&1
wineserver -k 2>/dev/null || true   # a server left by wineboot, without -p
wineserver -p   # keep the server up, so that no run pays for starting it

# The folder runs make a hidden window for the log: one display for all.
rm -f "$WORK/display"
Xvfb -displayfd 3 -nolisten tcp 3>"$WORK/display" 2>/dev/null &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT
for _ in $(seq 50); do [ -s "$WORK/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$WORK/display")"

windows_path() { local p=${1//\//\\}; echo "Z:$p"; }
median() { tr ' ' '\n' | sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

file="$WORK/big.bin"
small="$WORK/small.bin"
folder="$WORK/tempfolder"
source="$WORK/random-source.bin"   # random data for dd, read from the page cache

make_big() { cp "$source" "$file"; sync; }
make_small() { head -c "${SRM_MIB}M" "$source" >"$small"; sync; }
make_nothing() { rm -f "$file"; sync; }
# Small files of 1 to 16 KiB, the same sizes and bytes every time (fixed seed).
make_folder() {
    rm -rf "$folder"
    python3 - "$folder" "$FILES" <<'PY'
import os, random, sys
folder, count = sys.argv[1], int(sys.argv[2])
os.makedirs(folder)
rng = random.Random(20240501)
for i in range(count):
    with open(os.path.join(folder, "tmp%05d.tmp" % i), "wb") as f:
        f.write(rng.randbytes(rng.randint(1024, 16384)))
PY
    sync
}

# measure KEY "NAME" PASSES MIB SETUP RUNS COMMAND...: runs SETUP (untimed)
# and COMMAND RUNS times; keeps the medians of the whole-process seconds and
# of shredbench's own "seconds:" line (the whole time for other tools). Runs
# of a KEY measured again are added to its earlier ones.
declare -A NAME PASSES MIB WHOLE INSIDE WHOLES INSIDES
KEYS=()
measure() {
    local key=$1 name=$2 passes=$3 mib=$4 setup=$5 runs=$6
    shift 6
    local start end whole inside
    for _ in $(seq "$runs"); do
        $setup
        start=$(date +%s.%N)
        "$@" >"$WORK/out" 2>&1 || { cat "$WORK/out" >&2; die "failed: $*"; }
        end=$(date +%s.%N)
        whole=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.3f", b - a }')
        inside=$(awk '/^seconds:/ { print $2 }' "$WORK/out")
        WHOLES[$key]+=" $whole"
        INSIDES[$key]+=" ${inside:-$whole}"
    done
    [[ " ${KEYS[*]} " == *" $key "* ]] || KEYS+=("$key")
    NAME[$key]=$name PASSES[$key]=$passes MIB[$key]=$mib
    WHOLE[$key]=$(echo ${WHOLES[$key]} | median)
    INSIDE[$key]=$(echo ${INSIDES[$key]} | median)
}

head -c "${SIZE_MIB}M" /dev/urandom >"$source"
wine_file=$(windows_path "$file")
wine_small=$(windows_path "$small")

echo "Wine start-up, shredbench without arguments:" >&2
measure wine "wine start-up" 0 0 true "$REPEAT" sh -c "wine '$SHREDBENCH' >/dev/null 2>&1; true"

echo "Big file, $SIZE_MIB MiB:" >&2
measure ddnew "dd zeros, new file" 1 "$SIZE_MIB" make_nothing "$REPEAT" \
    dd if=/dev/zero of="$file" bs=1M count="$SIZE_MIB" conv=fsync
measure ddzero "dd zeros, overwrite" 1 "$SIZE_MIB" make_big "$REPEAT" \
    dd if=/dev/zero of="$file" bs=1M count="$SIZE_MIB" conv=fsync,notrunc
cat "$source" >/dev/null
measure dd "dd random, overwrite" 1 "$SIZE_MIB" make_big "$REPEAT" \
    dd if="$source" of="$file" bs=1M count="$SIZE_MIB" conv=fsync,notrunc
# A peer and ours run in turn, so that a disk that slows down during the
# script (a virtual disk's write budget) weighs on both alike.
for _ in $(seq "$REPEAT"); do
    measure shred3 "shred -n 3 -u" 3 "$SIZE_MIB" make_big 1 shred -n 3 -u "$file"
    measure dod "ours DoD" 3 "$SIZE_MIB" make_big 1 wine "$SHREDBENCH" --method DoD "$wine_file"
done
for _ in $(seq "$REPEAT"); do
    measure shred7 "shred -n 7 -u" 7 "$SIZE_MIB" make_big 1 shred -n 7 -u "$file"
    measure nsa "ours NSA" 7 "$SIZE_MIB" make_big 1 wine "$SHREDBENCH" --method NSA "$wine_file"
done
measure srml "srm -l (0xFF, random)" 2 "$SIZE_MIB" make_big 1 srm -l "$file"
measure rnd2 "ours Random, 2 passes" 2 "$SIZE_MIB" make_big "$REPEAT" \
    wine "$SHREDBENCH" --method Random --passes 2 "$wine_file"
[ ! -e "$file" ] || die "shredbench left $file"

echo "Small file, $SRM_MIB MiB:" >&2
measure srm "srm (38 synced writes)" 38 "$SRM_MIB" make_small 1 srm "$small"
for _ in $(seq "$REPEAT"); do
    measure shred35 "shred -n 35 -u" 35 "$SRM_MIB" make_small 1 shred -n 35 -u "$small"
    measure gut "ours Gutmann" 35 "$SRM_MIB" make_small 1 wine "$SHREDBENCH" --method Gutmann "$wine_small"
done

echo "Temporary folder, $FILES files:" >&2
make_folder
folder_mib=$(du -sb "$folder" | awk '{ printf "%.1f", $1 / 1048576 }')
for _ in $(seq "$FOLDER_REPEAT"); do
    measure item20 "ours item 20, DoD" 3 "$folder_mib" make_folder 1 \
        wine "$SHREDBENCH" --method DoD --temp-folder "$(windows_path "$folder")"
    left=$(find "$folder" -type f | wc -l)
    [ "$left" -eq 0 ] || die "the temporary-folder item left $left files"
    log_line=$(awk '/^log:/ { sub(/^log: /, ""); print }' "$WORK/out")
    measure shredu "find + shred -n 3 -u" 3 "$folder_mib" make_folder 1 \
        find "$folder" -type f -exec shred -n 3 -u {} +
done
rm -rf "$folder" "$file" "$small" "$source"

for key in "${KEYS[@]}"; do printf '  %-28s runs:%s\n' "${NAME[$key]}" "${WHOLES[$key]}" >&2; done
echo
printf '%-28s %6s %7s %9s %9s %10s %8s\n' "run (median)" "passes" "MiB" "whole s" "inside s" "MB/s/pass" "vs dd"
for key in "${KEYS[@]}"; do
    awk -v n="${NAME[$key]}" -v p="${PASSES[$key]}" -v m="${MIB[$key]}" -v w="${WHOLE[$key]}" \
        -v i="${INSIDE[$key]}" -v d="${WHOLE[dd]}" -v s="$SIZE_MIB" 'BEGIN {
        if (p == 0) { printf "%-28s %6s %7s %9.3f %9.3f\n", n, "", "", w, i; exit }
        bw = m * 1.048576 * p / i; dd = s * 1.048576 / d;
        printf "%-28s %6d %7.1f %9.3f %9.3f %10.1f %7.2fx\n", n, p, m, w, i, bw, bw / dd }'
done
echo "MB/s/pass and 'vs dd' use the inside time; the reference is dd writing random data over the file."
echo "Item 20 log line: $log_line"

ratio() { awk -v n="$1" -v a="$2" -v b="$3" 'BEGIN { printf "  %-44s %6.2f\n", n, a / b }'; }
echo
echo "Ratios, ours / peer (lower is better; goal against GNU shred: at most 0.60):"
ratio "DoD whole / shred -n 3 -u" "${WHOLE[dod]}" "${WHOLE[shred3]}"
ratio "DoD inside / shred -n 3 -u" "${INSIDE[dod]}" "${WHOLE[shred3]}"
ratio "NSA whole / shred -n 7 -u" "${WHOLE[nsa]}" "${WHOLE[shred7]}"
ratio "NSA inside / shred -n 7 -u" "${INSIDE[nsa]}" "${WHOLE[shred7]}"
ratio "Random 2 whole / srm -l" "${WHOLE[rnd2]}" "${WHOLE[srml]}"
ratio "Gutmann whole / shred -n 35 -u" "${WHOLE[gut]}" "${WHOLE[shred35]}"
ratio "Gutmann inside / shred -n 35 -u" "${INSIDE[gut]}" "${WHOLE[shred35]}"
ratio "Gutmann whole / srm (38 writes)" "${WHOLE[gut]}" "${WHOLE[srm]}"
ratio "item 20 whole / find + shred -n 3 -u" "${WHOLE[item20]}" "${WHOLE[shredu]}"
ratio "item 20 inside / find + shred -n 3 -u" "${INSIDE[item20]}" "${WHOLE[shredu]}"
