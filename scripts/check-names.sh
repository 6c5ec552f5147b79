#!/bin/sh
# Fails when a name is outside the scheme or a declaration names its parameters otherwise than
# its definition: clang-tidy with the two checks of .clang-tidy over every .cpp file of the tree
# and every header those files include, whether reached at its own path or through a target's
# include root. scripts/restyle.sh applies the renames it asks for.
# Usage: scripts/check-names.sh [-j N]   (clang-tidy processes, default: the number of cores)
set -eu
cd "$(dirname "$0")/.."
JOBS=$(nproc)
if [ "${1:-}" = "-j" ]; then JOBS=$2; shift 2; fi
. scripts/source-folders.sh
# The include rule test's planted tree is data that no build compiles.
sources() { git ls-files -- $FOLDERS ':!tests/layers/fixture' | grep "\.$1\$"; }
root=$(pwd)
build=build/names

scripts/compile-commands.sh "$build"

missing=$(sources cpp | while read -r f; do
    grep -q "\"$root/$f\"" "$build/compile_commands.json" || echo "$f"; done)
if [ -n "$missing" ]; then
    echo "Not compiled by any configuration, so its names cannot be checked:"
    echo "$missing"
    exit 1
fi

# clang-tidy sees a header only through a file that includes it.
unread=$(sources h | while read -r h; do
    git grep -qF -e "#include \"$h\"" -- $FOLDERS ||
        git grep -qF -e "#include \"$(basename "$h")\"" -- "$(dirname "$h")" || echo "$h"; done)
if [ -n "$unread" ]; then
    echo "Included by no file, so its names cannot be checked:"
    echo "$unread"
    exit 1
fi

folders=$(echo "$FOLDERS" | tr ' ' '|')
log=$build/clang-tidy.log
if run-clang-tidy -p "$build" -j "$JOBS" -quiet "^$root/($folders)/.*\.cpp\$" >"$log" 2>&1; then
    echo "Names: every file follows the scheme"
    exit 0
fi
# Each header's findings come once per file that includes it; list them once.
sed 's/\x1b\[[0-9;]*m//g' "$log" | grep -E '^([^ ]+:[0-9]+:[0-9]+: )?(error|warning):' |
    sed "s#^$root/$build/include/[^/]*/##; s#^$root/##" | sort -u
echo "Names outside the scheme (see .clang-tidy and docs/STYLE.md); scripts/restyle.sh renames them."
exit 1
