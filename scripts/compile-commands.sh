#!/bin/sh
# Configures a clang build of everything (programs, tests, benchmarks, fuzz targets) in the
# folder given, only to get a compile_commands.json that names every .cpp file, and makes what
# the files need beyond the tree (the headers generated at build time, the tests' precompiled
# header), so that clang tools can parse every file.
# Usage: scripts/compile-commands.sh BUILD-FOLDER
set -eu
cd "$(dirname "$0")/.."
build=$1
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DHALVIX_BUILD_TESTS=ON -DHALVIX_BUILD_BENCHMARKS=ON \
    -DHALVIX_BUILD_FUZZERS=ON >/dev/null
# Only the generators' own commands are run (ninja would first build the libraries the
# targets link with, which parsing does not need).
for header in $(ninja -C "$build" -t targets all | sed -n 's/: CUSTOM_COMMAND$//p' | grep '^[^/].*\.h$'); do
    sh -c "$(ninja -C "$build" -t commands "$header" | tail -n 1)"
done
ninja -C "$build" halvix_test_headers halvix_test_headers_pic >/dev/null
