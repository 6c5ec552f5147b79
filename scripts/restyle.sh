#!/bin/sh
# The whole mechanical style pass, end to end, re-runnable on any state of the tree:
#  1. configures a clang build of everything (programs, tests, benchmarks, fuzz targets) only to
#     get a compile_commands.json that names every .cpp file, and makes the generated headers;
#  2. runs clang-tidy's identifier-naming check (.clang-tidy) over every .cpp file and applies
#     the renames once, so a header seen from many files is changed once;
#  3. runs clang-format -i over every tracked .h/.cpp file (.clang-format).
# Then build everything and run the tests: see docs/STYLE.md for the renames it cannot make.
# Usage: scripts/restyle.sh [-j N] [FOLDER...]
#   -j N     clang-tidy processes (default 2)
#   FOLDER   restrict the pass to these folders' sources and headers (default: all);
#            a rename in a header outside them is then left for a later run.
set -eu
cd "$(dirname "$0")/.."
JOBS=2
if [ "${1:-}" = "-j" ]; then JOBS=$2; shift 2; fi
FOLDERS="app bench examples fuzz persistor platform protector strutils tests"
[ $# -eq 0 ] || FOLDERS="$*"
folders=$(echo "$FOLDERS" | tr ' ' '|')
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

missing=$(git ls-files -- $FOLDERS | grep '\.cpp$' | while read -r f; do
    grep -q "\"$root/$f\"" "$build/compile_commands.json" || echo "$f"; done)
[ -z "$missing" ] || { echo "Not compiled by any configuration, so not renamed:"; echo "$missing"; }

echo "== Rename (clang-tidy, $JOBS processes)"
started=$(date +%s)
run-clang-tidy -p "$build" -j "$JOBS" -quiet -fix -header-filter="$root/($folders)/.*\.h\$" \
    "^$root/($folders)/.*\.cpp\$" >"$build/clang-tidy.log" 2>&1 || true
# What clang-tidy could not parse is worth seeing: a file it cannot compile is not renamed.
sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -E ': error:' | sort -u | head -40 || true
echo "clang-tidy took $(( $(date +%s) - started )) s; its log is $build/clang-tidy.log"

echo "== Format (clang-format -i)"
git ls-files -- $FOLDERS | grep -E '\.(h|cpp)$' | tr '\n' '\0' | xargs -0 clang-format -i
echo "== Done: build everything and run the tests"
