#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test with ctest; at
# the end, each phase's time.
set -euo pipefail
cd "$(dirname "$0")"

phases=()
began=$(date +%s)
# phase NAME COMMAND...: runs the command and notes how long it took.
phase() {
  local name=$1 start status=0
  shift
  start=$(date +%s)
  "$@" || status=$?
  phases+=("$(printf '%-28s %5d s' "$name" $(($(date +%s) - start)))")
  return $status
}
report() {
  echo "== phase times"
  printf '   %s\n' "${phases[@]}"
  printf '   %-28s %5d s\n' "all" $(($(date +%s) - began))
}
trap report EXIT

mapfile -t pkgs < <(grep -v '^#' scripts/build_packages.txt; grep -v '^#' scripts/test_packages.txt)
phase "packages" bash scripts/packages.sh "${pkgs[@]}"
# A unity build: each compiler run takes a batch of sources, so the large
# headers (wxWidgets, OpenCV, GoogleTest) are read once per batch.
phase "configure" cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON >/dev/null
phase "build" cmake --build build -j"$(nproc)"
# The headless tests under ThreadSanitizer and AddressSanitizer, then the
# fuzz targets; before the main run, so that ctest's summary closes the output.
phase "sanitizers" bash scripts/sanitizers.sh
phase "fuzz" bash scripts/fuzz.sh
# The JACK tests' fixture stops its server itself; this covers a run cut short.
trap 'bash scripts/jack_stop.sh build/jack-fixture; report' EXIT
phase "ctest" ctest --test-dir build --output-on-failure --timeout 600 -j"$(nproc)"
