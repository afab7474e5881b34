#!/usr/bin/env bash
# Builds the headless test programs under ThreadSanitizer (build-tsan) and
# under AddressSanitizer with UndefinedBehaviorSanitizer (build-asan), and
# runs them. Any sanitizer report fails the run.
#
#   scripts/sanitizers.sh [STEP] [SANITIZER]
#     STEP       build, run, or all (the default): build and run
#     SANITIZER  thread, address, or both (the default)
#
#   scripts/sanitizers.sh                 # build and run both
#   scripts/sanitizers.sh address         # only one of them
#   scripts/sanitizers.sh build           # build both, run nothing
#
# Only the test programs that need no display and no JACK server are built.
# They run ORVEX_SANITIZER_JOBS (4) at a time, the longest first.
set -euo pipefail
cd "$(dirname "$0")/.."

# Longest first, so that the short ones fill in beside them.
programs=(orvex_image_tests orvex_worker_tests orvex_smoothing_tests orvex_concurrency_tests
          orvex_modes_tests orvex_devices_tests orvex_settings_tests orvex_osc_tests
          orvex_command_line_tests orvex_midi_tests orvex_base_tests)
jobs="${ORVEX_SANITIZER_JOBS:-4}"

# halt_on_error turns the first report into a failing exit; the exit codes
# are set so that a report is never mistaken for a test failure.
# oneTBB's own calls are left out (tests/support/tsan-tbb.supp says why).
export TSAN_OPTIONS="halt_on_error=1:exitcode=66:second_deadlock_stack=1:suppressions=$PWD/tests/support/tsan-tbb.supp${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
export ASAN_OPTIONS="halt_on_error=1:exitcode=67:detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:exitcode=68:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"

seconds() { date +%s; }

tree_of() { [ "$1" = thread ] && echo build-tsan || echo build-asan; }

# build <sanitizer>
build() {
  local sanitizer=$1 dir
  dir=$(tree_of "$sanitizer")
  local start
  start=$(seconds)
  echo "== sanitizer $sanitizer: configuring $dir"
  mkdir -p "$dir"
  # -O1 with line tables only: the reports keep their file and line, and the
  # build takes half the time of -O2 with full debug information. One
  # compiler run per batch of sources (a unity build).
  local options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_SANITIZE="$sanitizer"
                 -DCMAKE_UNITY_BUILD=ON
                 -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1")
  if [ "$sanitizer" = address ]; then
    # The tests' own sources at -O0: under AddressSanitizer the optimiser is
    # most of their build and finds nothing for the checks. Clang builds this
    # tree in half the time g++ takes where it is installed.
    options+=(-DORVEX_TEST_CXX_FLAGS=-O0)
    if command -v clang >/dev/null && command -v clang++ >/dev/null; then
      options+=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
    fi
  fi
  bash scripts/configure.sh "$dir" "${options[@]}" >"$dir/configure.log" 2>&1 ||
    { cat "$dir/configure.log"; return 1; }
  echo "== sanitizer $sanitizer: building ${programs[*]}"
  cmake --build "$dir" -j"$(nproc)" --target "${programs[@]}"
  echo "== sanitizer $sanitizer: build $(($(seconds) - start)) s"
}

# run <sanitizer>...: every program of the trees in one pool, $jobs at a
# time; most of the long ones wait on clocks rather than compute.
run() {
  local start
  start=$(seconds)
  local failed=() entries=()
  for program in "${programs[@]}"; do
    for sanitizer in "$@"; do entries+=("$sanitizer:$program"); done
  done
  # Each program runs in its build tree as ctest runs them (so that whatever
  # it writes beside itself stays there), its output kept in a log of its
  # own and shown when it ends.
  local -A running=()
  finish_one() {
    local pid status=0
    wait -n -p pid "${!running[@]}" || status=$?
    local entry=${running[$pid]}
    unset "running[$pid]"
    local sanitizer=${entry%%:*} program=${entry#*:}
    echo "== sanitizer $sanitizer: $program"
    cat "$(tree_of "$sanitizer")/$program.log"
    [ "$status" -eq 0 ] || failed+=("$sanitizer:$program")
  }
  for entry in "${entries[@]}"; do
    local dir program=${entry#*:}
    dir=$(tree_of "${entry%%:*}")
    (cd "$dir" && "./$program" --gtest_brief=1 >"$program.log" 2>&1) &
    running[$!]=$entry
    [ ${#running[@]} -lt "$jobs" ] || finish_one
  done
  while [ ${#running[@]} -gt 0 ]; do finish_one; done
  echo "== sanitizers $*: tests $(($(seconds) - start)) s"
  if [ ${#failed[@]} -gt 0 ]; then
    echo "== sanitizers: FAILED ${failed[*]}"
    return 1
  fi
}

step=all
case "${1:-}" in build | run | all) step=$1; shift ;; esac
which="${1:-both}"
case "$which" in
  both) sanitizers=(thread address) ;;
  thread | address) sanitizers=("$which") ;;
  *) echo "usage: scripts/sanitizers.sh [build|run|all] [thread|address|both]" >&2; exit 2 ;;
esac

status=0
built=()
for sanitizer in "${sanitizers[@]}"; do
  if [ "$step" = run ] || build "$sanitizer"; then built+=("$sanitizer"); else status=1; fi
done
if [ "$step" != build ] && [ ${#built[@]} -gt 0 ]; then
  run "${built[@]}" || status=1
fi
exit $status
