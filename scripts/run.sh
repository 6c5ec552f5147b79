#!/bin/sh
# Builds Halvix and starts it in the notification area.
set -eu
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build/run -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHALVIX_BUILD_TESTS=OFF >/dev/null
cmake --build build/run -j "$(nproc)"
exec build/run/app/halvix "$@"
