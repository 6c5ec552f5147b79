#!/bin/sh
# The whole mechanical style pass, end to end, re-runnable on any state of the tree:
#  1. gets a compile_commands.json that names every .cpp file (scripts/compile-commands.sh);
#  2. runs the name checks of .clang-tidy over every .cpp file and the headers they include,
#     and applies each rename once (scripts/apply-renames.py lists those it leaves alone);
#  3. runs clang-format -i over every tracked .h/.cpp file (.clang-format).
# Then build everything and run the tests: see docs/STYLE.md for what to mend.
# Usage: scripts/restyle.sh [-j N] [FOLDER...]
#   -j N     clang-tidy processes (default: the number of cores)
#   FOLDER   restrict the pass to these folders' sources and headers (default: all);
#            a rename in a header outside them is then left for a later run.
set -eu
cd "$(dirname "$0")/.."
JOBS=$(nproc)
if [ "${1:-}" = "-j" ]; then JOBS=$2; shift 2; fi
. scripts/source-folders.sh
[ $# -eq 0 ] || FOLDERS="$*"
folders=$(echo "$FOLDERS" | tr ' ' '|')
root=$(pwd)
build=build/restyle

echo "== Compile commands"
scripts/compile-commands.sh "$build"

echo "== Rename (clang-tidy, $JOBS processes)"
started=$(date +%s)
rm -f "$build/renames.yaml"
run-clang-tidy -p "$build" -j "$JOBS" -quiet -export-fixes "$build/renames.yaml" \
    -header-filter="/($folders)/(.*/)?[A-Za-z0-9_]+\.h\$" \
    "^$root/($folders)/.*\.cpp\$" >"$build/clang-tidy.log" 2>&1 || true
# What clang-tidy could not parse is worth seeing: a file it cannot compile is not renamed.
sed 's/\x1b\[[0-9;]*m//g' "$build/clang-tidy.log" | grep -E ': error: .*\[clang-diagnostic' | sort -u | head -40 || true
echo "clang-tidy took $(( $(date +%s) - started )) s; its log is $build/clang-tidy.log"
[ ! -f "$build/renames.yaml" ] || scripts/apply-renames.py . "$build/renames.yaml"

echo "== Format (clang-format -i)"
git ls-files -- $FOLDERS | grep -E '\.(h|cpp)$' | tr '\n' '\0' | xargs -0 clang-format -i
echo "== Done: build everything and run the tests"
