#!/usr/bin/env bash
# Builds the fuzz targets with clang (a build dir of their own, holding only them and
# the libraries they link) and runs each on its seed corpus for a bounded time.
#   scripts/fuzz.sh [SECONDS]    seconds per target, 5 by default
# New inputs found go to a scratch corpus, never into tests/fuzz. A crash stops the
# script with the target's report and the input that caused it (saved in the build dir).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${QX_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-5}"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DQX_FUZZ=ON -DQX_BUILD_TESTS=OFF -DQX_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${QX_BUILD_JOBS:-2}" --target qx_fuzz

# Scratch on tmpfs where there is one: the readers of files rewrite one per input.
scratch="$(mktemp -d "$( [ -d /dev/shm ] && [ -w /dev/shm ] && echo /dev/shm || echo /tmp)/qx-fuzz.XXXXXX")"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$build/fuzz-crashes"
for corpus in "$root"/tests/fuzz/*/; do
    reader="$(basename "$corpus")"
    echo "fuzz_$reader: ${seconds}s on tests/fuzz/$reader"
    mkdir -p "$scratch/$reader"
    log="$scratch/$reader.log"
    if ! TMPDIR="$scratch" "$build/bin/fuzz_$reader" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=1024 -print_final_stats=1 -artifact_prefix="$build/fuzz-crashes/$reader-" \
        "$scratch/$reader" "$corpus" >"$log" 2>&1; then
        tail -n 60 "$log" >&2
        echo "fuzz_$reader failed" >&2
        exit 1
    fi
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb)' "$log" | tr '\n' ' '
    echo
done
