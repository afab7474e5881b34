#!/usr/bin/env bash
# Builds the headless test programs under ThreadSanitizer (build-tsan) and
# under AddressSanitizer with UndefinedBehaviorSanitizer (build-asan), and
# runs them. Any sanitizer report fails the run.
#
#   scripts/sanitizers.sh            # both
#   scripts/sanitizers.sh thread     # or only one of them
#   scripts/sanitizers.sh address
#
# Only the test programs that need no display and no JACK server are built,
# with two jobs, and run two at a time.
set -euo pipefail
cd "$(dirname "$0")/.."

unit_tests=(orvex_settings_tests orvex_midi_tests orvex_modes_tests orvex_image_tests orvex_osc_tests
            orvex_smoothing_tests orvex_worker_tests orvex_devices_tests orvex_command_line_tests)
concurrency_tests=(orvex_concurrency_tests)
jobs="${ORVEX_SANITIZER_JOBS:-2}"

# halt_on_error turns the first report into a failing exit; the exit codes
# are set so that a report is never mistaken for a test failure.
export TSAN_OPTIONS="halt_on_error=1:exitcode=66:second_deadlock_stack=1${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
export ASAN_OPTIONS="halt_on_error=1:exitcode=67:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:exitcode=68:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

seconds() { date +%s; }

# build_and_run <sanitizer> <build dir> <programs...>
build_and_run() {
  local sanitizer="$1" dir="$2"
  shift 2
  local start
  start=$(seconds)
  echo "== sanitizer $sanitizer: configuring $dir"
  mkdir -p "$dir"
  # -O1 with line tables only: the reports keep their file and line, and the
  # build takes half the time of -O2 with full debug information.
  # One compiler run per batch of sources (a unity build): the headers that
  # every source includes are read once per batch instead of once per file.
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_SANITIZE="$sanitizer" \
    -DCMAKE_UNITY_BUILD=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    >"$dir/configure.log" 2>&1 ||
    { cat "$dir/configure.log"; return 1; }
  echo "== sanitizer $sanitizer: building $*"
  cmake --build "$dir" -j"$jobs" --target "$@"
  local built
  built=$(seconds)
  local failed=()
  # $jobs programs at a time, each in the build tree as ctest runs them (so
  # that whatever a program writes beside itself stays there), its output
  # kept in a log of its own and shown when it ends.
  local -A running=()
  finish_one() {
    local pid status=0
    wait -n -p pid "${!running[@]}" || status=$?
    local program=${running[$pid]}
    unset "running[$pid]"
    echo "== sanitizer $sanitizer: $program"
    cat "$dir/$program.log"
    [ "$status" -eq 0 ] || failed+=("$program")
  }
  for program in "$@"; do
    (cd "$dir" && "./$program" --gtest_brief=1 >"$program.log" 2>&1) &
    running[$!]=$program
    [ ${#running[@]} -lt "$jobs" ] || finish_one
  done
  while [ ${#running[@]} -gt 0 ]; do finish_one; done
  echo "== sanitizer $sanitizer: build $((built - start)) s, tests $(($(seconds) - built)) s"
  if [ ${#failed[@]} -gt 0 ]; then
    echo "== sanitizer $sanitizer: FAILED ${failed[*]}"
    return 1
  fi
}

which="${1:-all}"
status=0
if [ "$which" = all ] || [ "$which" = thread ]; then
  build_and_run thread build-tsan "${unit_tests[@]}" "${concurrency_tests[@]}" || status=1
fi
if [ "$which" = all ] || [ "$which" = address ]; then
  build_and_run address build-asan "${unit_tests[@]}" "${concurrency_tests[@]}" || status=1
fi
exit $status
