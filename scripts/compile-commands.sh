#!/bin/sh
# Configures a clang build of everything (programs, tests, benchmarks, fuzz targets) in the
# folder given, only to get a compile_commands.json that names every .cpp file, and makes what
# the files need beyond the tree (the headers generated at build time, the precompiled
# headers), so that clang tools can parse every file. The libraries' shared standard headers
# are left out: clang-tidy reads every declaration a precompiled header holds, which for a
# small file costs more than parsing what it includes.
# Usage: scripts/compile-commands.sh BUILD-FOLDER
set -eu
cd "$(dirname "$0")/.."
build=$1
CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DHALVIX_BUILD_TESTS=ON -DHALVIX_BUILD_BENCHMARKS=ON \
    -DHALVIX_BUILD_FUZZERS=ON -DHALVIX_PRECOMPILE_LIBRARY_HEADERS=OFF >/dev/null
# Only the generators' own commands are run (ninja would first build the libraries the
# targets link with, which parsing does not need).
for header in $(ninja -C "$build" -t targets all | sed -n 's/: CUSTOM_COMMAND$//p' | grep '^[^/].*\.h$'); do
    sh -c "$(ninja -C "$build" -t commands "$header" | tail -n 1)"
done
ninja -C "$build" $(ninja -C "$build" -t targets all | sed -n 's/\.pch: .*/.pch/p') >/dev/null
