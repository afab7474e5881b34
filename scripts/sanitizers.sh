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
# with two jobs, so that both builds fit in a CI run beside the normal one.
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
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_SANITIZE="$sanitizer" \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    >"$dir/configure.log" 2>&1 ||
    { cat "$dir/configure.log"; return 1; }
  echo "== sanitizer $sanitizer: building $*"
  cmake --build "$dir" -j"$jobs" --target "$@"
  local built
  built=$(seconds)
  local failed=()
  for program in "$@"; do
    echo "== sanitizer $sanitizer: running $program"
    # In the build tree, as ctest runs them, so that whatever a program
    # writes beside itself stays there.
    if ! (cd "$dir" && "./$program" --gtest_brief=1); then
      failed+=("$program")
    fi
  done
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
