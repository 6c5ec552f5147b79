#!/bin/sh
# The whole mechanical style pass, end to end, re-runnable on any state of the tree:
#  1. configures a clang build of everything (programs, tests, benchmarks, fuzz targets) only to
#     get a compile_commands.json that names every .cpp file, and makes the generated headers;
#  2. runs clang-tidy's identifier-naming check (.clang-tidy) over every .cpp file and applies
#     the renames once, so a header seen from many files is changed once;
#  3. runs clang-format -i over every tracked .h/.cpp file (.clang-format).
# Then build everything and run the tests: see docs/STYLE.md for the renames it cannot make.
# Usage: scripts/restyle.sh [-j N]   (default: 2 clang-tidy processes)
set -eu
cd "$(dirname "$0")/.."
JOBS=2
[ "${1:-}" = "-j" ] && JOBS=$2
root=$(pwd)
build=build/restyle

echo "== Configure (compile commands for every source file)"
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DHALVIX_BUILD_TESTS=ON -DHALVIX_BUILD_BENCHMARKS=ON \
    -DHALVIX_BUILD_FUZZERS=ON >/dev/null
# Headers made at build time (the Wayland protocol code) must exist for clang-tidy to parse.
# Only the generator's own command is run (ninja would first build the libraries the target
# links with, which the rename does not need).
for header in $(ninja -C "$build" -t targets all | sed -n 's/: CUSTOM_COMMAND$//p' | grep '^[^/].*\.h$'); do
    sh -c "$(ninja -C "$build" -t commands "$header" | tail -n 1)"
done

missing=$(git ls-files '*.cpp' | while read -r f; do
    grep -q "\"$root/$f\"" "$build/compile_commands.json" || echo "$f"; done)
[ -z "$missing" ] || { echo "Not compiled by any configuration, so not renamed:"; echo "$missing"; }

echo "== Rename (clang-tidy, $JOBS processes)"
started=$(date +%s)
run-clang-tidy -p "$build" -j "$JOBS" -quiet -fix \
    "^$root/(app|bench|examples|fuzz|persistor|platform|protector|strutils|tests)/.*\.cpp\$" \
    >"$build/clang-tidy.log" 2>&1 || true
grep -E ': (warning|error):' "$build/clang-tidy.log" | grep -v 'readability-identifier-naming' \
    | sort -u | head -40 || true
echo "clang-tidy took $(( $(date +%s) - started )) s; its log is $build/clang-tidy.log"

echo "== Format (clang-format -i)"
git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format -i
echo "== Done: build everything and run the tests"
