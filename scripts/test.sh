#!/bin/sh
# Builds Halvix and runs every test: the format and name checks, a regular build, then a
# sanitizer build (ASan + UBSan, clang) of the whole suite, then each fuzz target for a
# bounded time.
# Usage: scripts/test.sh            (HALVIX_FUZZ_SECONDS sets each fuzzer's time, default 15)
# Both builds leave out full debug information, which doubles their compile time on two cores;
# the sanitizer build keeps line tables, so its reports still name files and lines, and links
# with lld, which takes a fraction of the default linker's time over the sanitizers' runtime.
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

# The name check reads every file with clang-tidy, on the cores the builds and tests leave idle
# (niced in this session: a session of its own would get an equal share of the processor); what
# it found is told at the end. An early exit ends it with everything it started.
echo "== Name check, in the background"
mkdir -p build
nice -n 19 scripts/check-names.sh >build/check-names.log 2>&1 &
names=$!
end_tree() {
    for child in $(pgrep -P "$1"); do end_tree "$child"; done
    kill "$1" 2>/dev/null || true
}
trap 'end_tree $names' EXIT

echo "== Regular build"
configure build/test -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
    -DHALVIX_BUILD_BENCHMARKS=ON
cmake --build build/test -j "$JOBS"
ctest --test-dir build/test --output-on-failure -j "$JOBS"

echo "== Sanitizer build (ASan + UBSan)"
CC=clang CXX=clang++ configure build/sanitize -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_FLAGS_DEBUG="-O0 -gline-tables-only" -DCMAKE_CXX_FLAGS_DEBUG="-O0 -gline-tables-only" \
    -DHALVIX_SANITIZE=ON -DHALVIX_BUILD_FUZZERS=ON -DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld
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
running=""
for fuzzer in build/sanitize/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    fuzz "$fuzzer" &
    running="$running $!"
    if [ "$(echo $running | wc -w)" -ge "$JOBS" ]; then
        wait $running
        running=""
    fi
done
[ -z "$running" ] || wait $running
cat "$work"/*/summary
failed=false
[ ! -e "$work/failed" ] || failed=true
rm -rf "$work"
if $failed; then exit 1; fi
echo "== Name check"
if ! wait "$names"; then
    cat build/check-names.log
    exit 1
fi
trap - EXIT
cat build/check-names.log
echo "== All tests passed"
