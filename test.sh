#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test with ctest.
set -euo pipefail
cd "$(dirname "$0")"
mapfile -t pkgs < <(grep -v '^#' scripts/build_packages.txt; grep -v '^#' scripts/test_packages.txt)
bash scripts/packages.sh "${pkgs[@]}"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$(nproc)"
# The headless tests under ThreadSanitizer and AddressSanitizer, then the
# fuzz targets; before the main run, so that ctest's summary closes the output.
bash scripts/sanitizers.sh
bash scripts/fuzz.sh
cd build
# The JACK tests' fixture stops its server itself; this covers a run cut short.
trap 'bash ../scripts/jack_stop.sh jack-fixture' EXIT
ctest --output-on-failure --timeout 600
