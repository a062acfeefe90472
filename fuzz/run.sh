#!/bin/bash
# Runs one fuzz target of build/fuzz: bash fuzz/run.sh NAME SECONDS [libFuzzer options...]
# New inputs go to build/fuzz/corpus/NAME; fuzz/seeds/NAME is read as well.
# Exits non-zero when the target finds a crash or a sanitizer report.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
name=${1:?usage: fuzz/run.sh NAME SECONDS [options...]}
seconds=${2:?usage: fuzz/run.sh NAME SECONDS [options...]}
shift 2
corpus="$root/build/fuzz/corpus/$name"
mkdir -p "$corpus" "$root/build/fuzz/artifacts"
seeds=()
[ -d "$root/fuzz/seeds/$name" ] && seeds+=("$root/fuzz/seeds/$name")
"$root/build/fuzz/fuzz_$name" -max_total_time="$seconds" -artifact_prefix="$root/build/fuzz/artifacts/" \
    -print_final_stats=1 "$@" "$corpus" "${seeds[@]}"
