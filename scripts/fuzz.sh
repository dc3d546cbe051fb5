#!/bin/sh
# Runs every fuzz target of the fuzz preset (build/fuzz/bin) for SECONDS each, JOBS at a
# time, starting from the seeds of fuzz/seeds.txt, tests/data/fuzz/<target>/ and what
# earlier runs kept in build/fuzz/runs/<target>/corpus. Inputs that make a target fail are
# saved in build/fuzz/runs/<target>/crashes; copy each into tests/data/fuzz/<target>/ so the
# test suite replays it from then on.
#
#   scripts/fuzz.sh [SECONDS] [JOBS]      (defaults: 20 seconds, one job per core)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
bin=$root/build/fuzz/bin
runs=$root/build/fuzz/runs

if [ "${1:-}" = "--one" ]; then
    target=$2
    seconds=$3
    dir=$runs/$target
    rm -rf "$dir/seeds"
    mkdir -p "$dir/seeds" "$dir/corpus" "$dir/crashes"
    n=0
    grep "^$target " "$root/fuzz/seeds.txt" | while read -r _ folder suffix; do
        find "$root/$folder" -type f -name "*$suffix" | while read -r file; do
            n=$((n + 1))
            cp "$file" "$dir/seeds/$n-$(basename "$file")"
        done
    done
    if [ -n "$(ls -A "$root/tests/data/fuzz/$target" 2>/dev/null)" ]; then
        cp "$root/tests/data/fuzz/$target"/* "$dir/seeds/"
    fi
    if "$bin/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$dir/crashes/" \
        "$dir/corpus" "$dir/seeds" >"$dir/log" 2>&1; then
        result=clean
    else
        result=FAILED
    fi
    runsCount=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log" | tail -n 1)
    corpus=$(find "$dir/corpus" -type f | wc -l)
    printf '%-18s %s after %s executions in %s s (corpus %s inputs)\n' \
        "$target" "$result" "${runsCount:-?}" "$seconds" "$corpus"
    if [ "$result" = FAILED ]; then
        tail -n 40 "$dir/log"
        exit 1
    fi
    exit 0
fi

seconds=${1:-20}
jobs=${2:-$(nproc)}
if ! ls "$bin"/*_fuzz >/dev/null 2>&1; then
    echo "No fuzz targets in $bin: build them with cmake --preset fuzz && cmake --build --preset fuzz" >&2
    exit 2
fi
for target in "$bin"/*_fuzz; do
    basename "$target" _fuzz
done | xargs -P "$jobs" -I{} "$0" --one {} "$seconds"
