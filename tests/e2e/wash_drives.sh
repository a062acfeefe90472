# Sourced by run_in_fresh_prefix.sh for the drive washer tests: a small
# ext4 file system on a loop-mounted image file becomes drive Q: of the
# prefix, a read-only tmpfs drive R:. Q: holds the blocks of a deleted file
# with a known text; the image's Linux path goes to the test in
# QUILLMOOR_WASH_IMAGE, so it can look for that text in the raw blocks.
# Without the rights to mount (not root, no loop device), nothing is mapped
# and QUILLMOOR_WASH_SKIP says why; the tests then skip.
# Needs: $prefix (the fresh prefix). Sets: wash_cleanup (call it at the end).
wash_dir=$(mktemp -d "${TMPDIR:-/tmp}/quillmoor-wash.XXXXXX")
wash_cleanup() {
    umount "$wash_dir/q" 2>/dev/null
    umount "$wash_dir/r" 2>/dev/null
    rm -rf "$wash_dir"
}
wash_map() {
    mkdir -p "$wash_dir/q" "$wash_dir/r" || return 1
    truncate -s 40M "$wash_dir/q.img" || return 1
    mkfs.ext4 -q -F -m 0 -L WashTest "$wash_dir/q.img" >/dev/null 2>&1 || { echo "mkfs.ext4 failed"; return 1; }
    mount -o loop "$wash_dir/q.img" "$wash_dir/q" 2>/dev/null || { echo "cannot loop-mount an image here"; return 1; }
    mount -t tmpfs -o size=4m,ro tmpfs "$wash_dir/r" 2>/dev/null || { echo "cannot mount a read-only tmpfs here"; return 1; }
    # A deleted file whose blocks still hold a known text: what a wash must
    # overwrite. sync commits the deletion, so the blocks are free for the
    # wash (ext4 reuses freed blocks only after the journal has committed).
    yes '<<Quillmoor deleted secret 0123456789>>' | head -c 1048576 > "$wash_dir/q/secret.bin" || return 1
    sync && rm "$wash_dir/q/secret.bin" && sync
    ln -sfn "$wash_dir/q" "$prefix/dosdevices/q:" && ln -sfn "$wash_dir/r" "$prefix/dosdevices/r:"
}
if reason=$(wash_map); then
    export QUILLMOOR_WASH_IMAGE="$wash_dir/q.img"
else
    export QUILLMOOR_WASH_SKIP="${reason:-mounting failed}"
fi
