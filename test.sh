#!/usr/bin/env bash
# Installs what the tests need, builds, and runs every test: ctest on the
# program's tree, then the headless tests under ThreadSanitizer and
# AddressSanitizer, then the fuzzers. At the end, each phase's time; the
# exit status is 0 only when every phase passed.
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
# note NAME SECONDS STATUS [REMARK]
note() {
  local mark=""
  [ "$3" -eq 0 ] || { mark="  FAILED"; failed+=("$1"); }
  phases+=("$(printf '%-28s %5d s%s%s' "$1" "$2" "${4:+  $4}" "$mark")")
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

# Most of ctest's time is spent waiting (on a display, a JACK server, a
# program's clock), so the sanitizer and fuzz trees are built beside it at
# the lowest priority: they get little more than the processor time no test
# wants, and the tests with limits on time keep theirs. (Not the idle
# scheduling class: a compiler held off the processor there for seconds
# while it holds a lock of the file system stalls the tests waiting for that
# lock, and the JACK server with them.) Their output goes to a log, shown
# after ctest's.
side_log=build/side-builds.log
side_began=$(date +%s)
# A session of their own, so that a run cut short stops all of them.
setsid nice -n 19 bash -c 'bash scripts/sanitizers.sh build && bash scripts/fuzz.sh build' \
  >"$side_log" 2>&1 </dev/null &
side=$!
# The JACK tests' fixture stops its server itself; this covers a run cut
# short.
trap 'kill -- -$side 2>/dev/null || true; bash scripts/jack_stop.sh build/jack-fixture || true; report' EXIT

phase "ctest" ctest --test-dir build --output-on-failure --timeout 600 -j"$(nproc)" || true
ctest_ended=$(date +%s)
side_status=0
wait "$side" || side_status=$?
echo "== sanitizer and fuzz builds (beside ctest)"
cat "$side_log"
note "sanitizer and fuzz builds" $(($(date +%s) - side_began)) "$side_status" \
  "($(($(date +%s) - ctest_ended)) s after ctest)"

if [ "$side_status" -eq 0 ]; then
  phase "sanitizer tests" bash scripts/sanitizers.sh run || true
  phase "fuzz" bash scripts/fuzz.sh run || true
fi
[ ${#failed[@]} -eq 0 ]
