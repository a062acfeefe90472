#!/bin/bash
# Builds everything and runs every test: the native suites (against the
# in-memory platform), the same suites with AddressSanitizer and
# UndefinedBehaviorSanitizer, the fuzz targets briefly, and the Windows build
# under Wine (platform contract tests, Wine-only tests and the end-to-end
# tests of the real programs), on Xvfb when there is no display. Exits
# non-zero on any failure.
#   scripts/test.sh        (as root on a fresh Debian 12: installs what it needs)
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$root"
jobs=2
started=$SECONDS

bash scripts/setup.sh || { echo "test: setup failed" >&2; exit 1; }

summary=()
failed=0
# step NAME COMMAND...: runs one step, records its result and time.
step() {
    local name=$1
    shift
    local begin=$SECONDS
    echo
    echo "======== $name"
    if "$@"; then
        summary+=("PASS  $name ($((SECONDS - begin)) s)")
        return 0
    fi
    summary+=("FAIL  $name ($((SECONDS - begin)) s)")
    failed=1
    return 1
}
skip() { summary+=("SKIP  $1 (its build failed)"); }

build() {
    local dir=$1
    shift
    cmake -S "$root" -B "$dir" "$@" && cmake --build "$dir" -j"$jobs"
}

windows_tests() {
    local dir=build/windows
    bash scripts/wine-template.sh "$dir/wineprefix-template" || return 1
    local prefix="$dir/wineprefix-run"
    rm -rf "$prefix"
    cp -a "$dir/wineprefix-template/." "$prefix/"
    export WINEPREFIX="$root/$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export XDG_DATA_HOME="$WINEPREFIX/xdg-data"
    mkdir -p "$XDG_DATA_HOME"
    local status=0
    if [ -n "${DISPLAY:-}" ]; then
        ctest --test-dir "$dir" -j"$jobs" --timeout 300 --output-on-failure || status=1
    else
        xvfb-run -a -s "-screen 0 1024x768x24" \
            ctest --test-dir "$dir" -j"$jobs" --timeout 300 --output-on-failure || status=1
    fi
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    rm -rf "$prefix"
    return $status
}

if step "native build" build build/native -DCMAKE_BUILD_TYPE=Debug; then
    step "native tests" ctest --test-dir build/native -j"$jobs" --timeout 300 --output-on-failure
else
    skip "native tests"
fi

if step "sanitizer build" build build/asan -DCMAKE_BUILD_TYPE=Debug -DQUILLMOOR_SANITIZE=ON; then
    step "sanitizer tests" ctest --test-dir build/asan -j"$jobs" --timeout 300 --output-on-failure
else
    skip "sanitizer tests"
fi

# The libFuzzer targets of fuzz/, built with clang in their own tree, each
# run briefly (new inputs collect in build/fuzz/corpus between runs).
fuzz_build() {
    CXX=clang++-14 cmake -S "$root/fuzz" -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
        cmake --build build/fuzz -j"$jobs"
}
fuzz_briefly() {
    local status=0 target name
    for target in build/fuzz/fuzz_*; do
        [ -x "$target" ] || continue
        name=${target##*/fuzz_}
        if ! bash fuzz/run.sh "$name" 3 >"build/fuzz/$name.log" 2>&1; then
            cat "build/fuzz/$name.log"
            status=1
        fi
        grep -h '^stat::number_of_executed_units' "build/fuzz/$name.log" | sed "s/^/$name: /"
    done
    return $status
}
if step "fuzz build" fuzz_build; then
    step "fuzz targets (3 s each)" fuzz_briefly
else
    skip "fuzz targets (3 s each)"
fi

if step "windows build" build build/windows -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=RelWithDebInfo; then
    step "windows tests (Wine)" windows_tests
else
    skip "windows tests (Wine)"
fi

echo
echo "======== Summary ($((SECONDS - started)) s in all)"
printf '%s\n' "${summary[@]}"
if [ $failed -ne 0 ]; then
    echo "RESULT: FAILED"
    exit 1
fi
echo "RESULT: all builds and tests passed"
