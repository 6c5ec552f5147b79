#!/bin/sh
# Builds Halvix and runs every test: the format and name checks, a regular build, then a
# sanitizer build (ASan + UBSan, clang) of the whole suite, then each fuzz target for a
# bounded time.
# Usage: scripts/test.sh            (HALVIX_FUZZ_SECONDS sets each fuzzer's time, default 15)
# Both builds leave out full debug information, which doubles their compile time on two cores;
# the sanitizer build keeps line tables, so its reports still name files and lines.
# Warnings are errors in both builds: the tree compiles without any.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh

JOBS=$(nproc)
FUZZ_SECONDS=${HALVIX_FUZZ_SECONDS:-15}

# configure FOLDER CMAKE-ARGUMENT...: a Ninja build in FOLDER (one made by another generator
# is made again).
configure() {
    folder=$1
    shift
    if [ -f "$folder/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$folder/CMakeCache.txt"; then
        rm -rf "$folder"
    fi
    cmake -S . -B "$folder" -G Ninja -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "$@" >/dev/null
}

echo "== Format check"
scripts/check-format.sh

echo "== Name check"
scripts/check-names.sh

echo "== Regular build"
configure build/test -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
    -DHALVIX_BUILD_BENCHMARKS=ON
cmake --build build/test -j "$JOBS"
ctest --test-dir build/test --output-on-failure -j "$JOBS"

echo "== Sanitizer build (ASan + UBSan)"
CC=clang CXX=clang++ configure build/sanitize -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_FLAGS_DEBUG="-O0 -gline-tables-only" -DCMAKE_CXX_FLAGS_DEBUG="-O0 -gline-tables-only" \
    -DHALVIX_SANITIZE=ON -DHALVIX_BUILD_FUZZERS=ON
cmake --build build/sanitize -j "$JOBS"
ctest --test-dir build/sanitize --output-on-failure -j "$JOBS"

echo "== Fuzzing, ${FUZZ_SECONDS}s per target, $JOBS at a time"
# fuzz TARGET: runs one fuzz target from its seeds; what it says goes to its folder in $work.
fuzz() {
    name=$(basename "$1" | sed 's/^fuzz_//')
    mkdir -p "$work/$name/corpus"
    seeds=fuzz/corpus/$name
    [ -d "$seeds" ] || seeds=""
    if "$1" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
            "$work/$name/corpus" $seeds >"$work/$name/log" 2>&1; then
        { echo "-- $name"; tail -n 4 "$work/$name/log"; } >"$work/$name/summary"
    else
        { echo "-- $name"; tail -n 60 "$work/$name/log"; echo "Fuzz target $name failed"; } \
            >"$work/$name/summary"
        touch "$work/failed"
    fi
}
work=$(mktemp -d)
running=0
for fuzzer in build/sanitize/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    fuzz "$fuzzer" &
    running=$((running + 1))
    if [ "$running" -ge "$JOBS" ]; then
        wait
        running=0
    fi
done
wait
cat "$work"/*/summary
failed=false
[ ! -e "$work/failed" ] || failed=true
rm -rf "$work"
if $failed; then exit 1; fi
echo "== All tests passed"
