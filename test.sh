#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test: the headless
# tests under ThreadSanitizer and AddressSanitizer, the fuzzers, then ctest on
# the program's tree. At the end, each phase's time; the exit status is 0
# only when every phase passed.
set -euo pipefail
cd "$(dirname "$0")"

phases=()
failed=()
began=$(date +%s)
# phase NAME COMMAND...: runs the command and notes how long it took and
# whether it failed.
phase() {
  local name=$1 start status=0
  shift
  start=$(date +%s)
  "$@" || status=$?
  note "$name" $(($(date +%s) - start)) "$status"
  return $status
}
# note NAME SECONDS STATUS
note() {
  local mark=""
  [ "$3" -eq 0 ] || { mark="  FAILED"; failed+=("$1"); }
  phases+=("$(printf '%-28s %5d s%s' "$1" "$2" "$mark")")
}
report() {
  echo "== phase times"
  printf '   %s\n' "${phases[@]}"
  printf '   %-28s %5d s\n' "all" $(($(date +%s) - began))
  if [ ${#failed[@]} -gt 0 ]; then
    printf '== FAILED: %s\n' "${failed[*]}"
  fi
}
trap report EXIT

mapfile -t pkgs < <(grep -v '^#' scripts/build_packages.txt; grep -v '^#' scripts/test_packages.txt)
phase "packages" bash scripts/packages.sh "${pkgs[@]}"
# A unity build: each compiler run takes a batch of sources, so the large
# headers (wxWidgets, OpenCV, GoogleTest) are read once per batch. Line
# tables only: a failure's backtrace keeps its files and lines, and the
# build is a third shorter than with full debug information. The program,
# its libraries and the benchmark at -O2 as ever; the test programs' own
# sources, two thirds of the build, at -O1.
phase "configure" bash scripts/configure.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_UNITY_BUILD=ON -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DORVEX_TEST_CXX_FLAGS=-O1 >/dev/null
phase "build" cmake --build build -j"$(nproc)"

# The headless tests under ThreadSanitizer and AddressSanitizer, then the
# fuzz targets; before the main run, so that ctest's summary closes the
# output. (Not built beside ctest, though most of its time is waiting: the
# load makes the clients of the tests' shared JACK server late to their
# cycles, and one that ends late holds the synchronous server for tens of
# seconds, failing every JACK test after it.)
if phase "sanitizer builds" bash scripts/sanitizers.sh build; then
  phase "sanitizer tests" bash scripts/sanitizers.sh run || true
fi
if phase "fuzz build" bash scripts/fuzz.sh build; then
  phase "fuzz" bash scripts/fuzz.sh run || true
fi
# Servers that an earlier run killed may still hold JACK's slots; cleared
# while no server runs, before any test starts a JACK client.
bash scripts/jack_clean.sh || true
# The JACK tests' fixture stops its server itself; this covers a run cut
# short.
trap 'bash scripts/jack_stop.sh build/jack-fixture || true; report' EXIT
phase "ctest" ctest --test-dir build --output-on-failure --timeout 600 -j"$(nproc)" || true
[ ${#failed[@]} -eq 0 ]
