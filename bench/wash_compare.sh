#!/usr/bin/env bash
# Free-space wiping on one real file system in one run: the Drive Washer's
# own code (washbench.exe under Wine, the file system mapped as drive W:)
# against filling the same free space with dd from /dev/urandom (conv=fsync)
# and against sfill -l -l from Debian's secure-delete (one random pass). The
# file system is ext4 on a loop-mounted image of IMAGE_MIB in WORK (a disk,
# not tmpfs). Needs root (mount). Prints seconds, MiB/s and the ratios.
set -euo pipefail

WASHBENCH=${WASHBENCH:-$(cd "$(dirname "$0")/.." && pwd)/build/windows/bench/washbench.exe}
WORK=${WORK:-/var/tmp/quillmoor-washbench}
IMAGE_MIB=${IMAGE_MIB:-1024}
REPEAT=${REPEAT:-1}

die() { echo "wash_compare.sh: $*" >&2; exit 1; }
[ -f "$WASHBENCH" ] || die "no $WASHBENCH; build the target washbench with mingw first"
for tool in dd sfill wine wineserver mkfs.ext4 mount; do command -v $tool >/dev/null || die "$tool is missing"; done
mkdir -p "$WORK/mnt"
case "$(stat -f -c %T "$WORK")" in tmpfs | ramfs) die "$WORK is in memory; pick a folder on a disk" ;; esac

image="$WORK/fs.img"
mnt="$WORK/mnt"
umount "$mnt" 2>/dev/null || true
rm -f "$image"
truncate -s "${IMAGE_MIB}M" "$image"
mkfs.ext4 -q -F -m 0 "$image"
mount -o loop "$image" "$mnt"

export WINEPREFIX=${WINEPREFIX:-$WORK/wineprefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -d "$WINEPREFIX" ] || wineboot -i >/dev/null 2>&1
ln -sfn "$mnt" "$WINEPREFIX/dosdevices/w:"
wineserver -k 2>/dev/null || true
wineserver -p
trap 'wineserver -k 2>/dev/null || true; umount "$mnt" 2>/dev/null || true' EXIT

free_bytes() { df -B1 --output=avail "$mnt" | tail -n1 | tr -d ' '; }
settle() { rm -f "$mnt"/dd.fill; sync; sleep 1; }
# run NAME COMMAND...: times the command on a settled file system; prints
# seconds and MiB/s of the free space it had to fill.
declare -A SECONDS_OF RATE_OF
run() {
    local name=$1
    shift
    settle
    local free start end seconds
    free=$(free_bytes)
    start=$(date +%s.%N)
    "$@" >"$WORK/out" 2>&1 || true   # dd and sfill end with "no space left"
    end=$(date +%s.%N)
    sync
    seconds=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }')
    SECONDS_OF[$name]="${SECONDS_OF[$name]:-} $seconds"
    RATE_OF[$name]="${RATE_OF[$name]:-} $(awk -v f="$free" -v s="$seconds" 'BEGIN { printf "%.1f", f / 1048576 / s }')"
    local inside
    inside=$(awk '/^seconds:/ { print $2 }' "$WORK/out")
    printf '%-10s %8.2f s  %8.1f MiB/s  (free %d MiB)%s\n' "$name" "$seconds" \
        "$(awk -v f="$free" -v s="$seconds" 'BEGIN { print f / 1048576 / s }')" $((free / 1048576)) \
        "${inside:+  inside the program: $inside s}"
}

echo "ext4 image of $IMAGE_MIB MiB at $image, $REPEAT run(s) each"
# One start of Wine before the clock: the first start of a prefix loads far
# more than any later one.
start=$(date +%s.%N)
wine "$WASHBENCH" >/dev/null 2>&1 || true
echo "Wine start-up (washbench without arguments): $(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.2f", b - a }') s"
for _ in $(seq "$REPEAT"); do
    run dd dd if=/dev/urandom of="$mnt/dd.fill" bs=1M conv=fsync
    run sfill sfill -l -l "$mnt"
    run washer wine "$WASHBENCH" W
done
settle
best() { tr ' ' '\n' | grep . | sort -g | tail -n1; }
dd_rate=$(echo "${RATE_OF[dd]}" | best)
sfill_rate=$(echo "${RATE_OF[sfill]}" | best)
washer_rate=$(echo "${RATE_OF[washer]}" | best)
echo
echo "best MiB/s: washer $washer_rate, dd $dd_rate, sfill $sfill_rate"
awk -v w="$washer_rate" -v d="$dd_rate" -v s="$sfill_rate" \
    'BEGIN { printf "washer / dd = %.2f (goal >= 0.80), washer / sfill = %.2f (goal >= 3)\n", w / d, w / s }'
