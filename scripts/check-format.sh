#!/bin/sh
# Fails, listing the files, when a tracked C++ source differs from what clang-format makes of it
# under the project's .clang-format. scripts/restyle.sh (or clang-format -i FILE) mends them.
set -eu
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed" >&2; exit 2; }
bad=$(git ls-files -z '*.h' '*.cpp' | xargs -0 -n 20 sh -c \
    'for f; do clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "$f"; done' sh)
if [ -n "$bad" ]; then
    echo "These files are not formatted as .clang-format asks (clang-format -i FILE mends them):"
    echo "$bad" | sed 's/^/  /'
    exit 1
fi
echo "check-format: every tracked .h/.cpp file is formatted"
