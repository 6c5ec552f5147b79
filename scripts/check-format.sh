#!/bin/sh
# Fails, listing the files, when a tracked C++ source differs from what clang-format makes of it
# under the project's .clang-format. scripts/restyle.sh (or clang-format -i FILE) mends them.
set -eu
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "check-format: clang-format is not installed" >&2; exit 2; }
# One clang-format process for all files; each difference is reported as FILE:LINE:COLUMN: error.
if report=$(git ls-files -z '*.h' '*.cpp' | xargs -0 clang-format --dry-run --Werror 2>&1); then
    echo "check-format: every tracked .h/.cpp file is formatted"
    exit 0
fi
echo "These files are not formatted as .clang-format asks (clang-format -i FILE mends them):"
files=$(echo "$report" | sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: error:.*/  \1/p' | sort -u)
# Anything else clang-format says (a file it cannot read, say) is shown as it is.
echo "${files:-$report}"
exit 1
