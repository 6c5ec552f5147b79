#!/bin/sh
# Builds Halvix and runs every test: a regular build, then a sanitizer build
# (ASan + UBSan, clang) of the whole suite, then each fuzz target for a bounded time.
# Usage: scripts/test.sh            (HALVIX_FUZZ_SECONDS sets each fuzzer's time, default 15)
# Both builds leave out full debug information, which doubles their compile time on two cores;
# the sanitizer build keeps line tables, so its reports still name files and lines.
# Warnings are errors in both builds: the tree compiles without any.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh

JOBS=$(nproc)
FUZZ_SECONDS=${HALVIX_FUZZ_SECONDS:-15}

echo "== Format check"
scripts/check-format.sh

echo "== Regular build"
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
    -DHALVIX_BUILD_BENCHMARKS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build/test -j "$JOBS"
ctest --test-dir build/test --output-on-failure -j "$JOBS"

echo "== Sanitizer build (ASan + UBSan)"
CC=clang CXX=clang++ cmake -S . -B build/sanitize -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_FLAGS_DEBUG="-O0 -gline-tables-only" -DCMAKE_CXX_FLAGS_DEBUG="-O0 -gline-tables-only" \
    -DHALVIX_SANITIZE=ON -DHALVIX_BUILD_FUZZERS=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build build/sanitize -j "$JOBS"
ctest --test-dir build/sanitize --output-on-failure -j "$JOBS"

echo "== Fuzzing, ${FUZZ_SECONDS}s per target"
for fuzzer in build/sanitize/fuzz/fuzz_*; do
    [ -x "$fuzzer" ] || continue
    name=$(basename "$fuzzer" | sed 's/^fuzz_//')
    work=$(mktemp -d)
    seeds=fuzz/corpus/$name
    [ -d "$seeds" ] || seeds=""
    echo "-- $name"
    if ! "$fuzzer" -max_total_time="$FUZZ_SECONDS" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 "$work" $seeds >"$work.log" 2>&1; then
        tail -n 60 "$work.log"
        echo "Fuzz target $name failed"
        exit 1
    fi
    tail -n 4 "$work.log"
    rm -rf "$work" "$work.log"
done
echo "== All tests passed"
