#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (build-fuzz), the libraries
# instrumented for coverage and under AddressSanitizer with
# UndefinedBehaviorSanitizer, and runs each for a bounded time, starting from
# the seed files in fuzz/corpus. A crash, a sanitizer report or a broken
# invariant fails the run and leaves the input in build-fuzz/findings.
#
#   scripts/fuzz.sh            # every target, ORVEX_FUZZ_SECONDS (25) each
#   ORVEX_FUZZ_SECONDS=300 scripts/fuzz.sh
#   scripts/fuzz.sh build      # only build them; scripts/fuzz.sh run: only run
#
# Without clang it says so and succeeds: the fuzzing is an extra.
set -euo pipefail
cd "$(dirname "$0")/.."

step="${1:-all}"
case "$step" in build | run | all) ;; *) echo "usage: scripts/fuzz.sh [build|run|all]" >&2; exit 2 ;; esac

clang_cxx="$(command -v clang++ || true)"
clang_c="$(command -v clang || true)"
if [ -z "$clang_cxx" ] || [ -z "$clang_c" ]; then
  echo "== fuzz: no clang, skipped"
  exit 0
fi

# clang without its runtime libraries cannot link a fuzzer.
probe="$(mktemp -d)"
trap 'rm -rf "$probe"' EXIT
printf 'extern "C" int LLVMFuzzerTestOneInput(const char*, unsigned long) { return 0; }\n' >"$probe/probe.cpp"
if ! "$clang_cxx" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>"$probe/log"; then
  echo "== fuzz: clang cannot build a fuzzer here, skipped"
  cat "$probe/log"
  exit 0
fi

seconds="${ORVEX_FUZZ_SECONDS:-25}"
dir=build-fuzz
targets=(settings_file preset_file contour_search)
if [ "$step" != run ]; then
  start=$(date +%s)
  mkdir -p "$dir"
  echo "== fuzz: configuring $dir"
  bash scripts/configure.sh "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DCMAKE_C_COMPILER="$clang_c" -DCMAKE_CXX_COMPILER="$clang_cxx" \
    -DORVEX_SANITIZE=address -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" -DCMAKE_UNITY_BUILD=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1" \
    >"$dir/configure.log" 2>&1 || { cat "$dir/configure.log"; exit 1; }
  echo "== fuzz: building"
  cmake --build "$dir" -j"${ORVEX_FUZZ_JOBS:-$(nproc)}" --target "${targets[@]/#/orvex_fuzz_}"
  echo "== fuzz: build $(($(date +%s) - start)) s"
fi
[ "$step" != build ] || exit 0
started=$(date +%s)

# The targets write a file or two per input; in memory that goes several
# times faster than on disk.
if [ -z "${TMPDIR:-}" ] && [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS="halt_on_error=1:detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
# The targets run side by side, each for the whole time, their logs shown
# as each ends.
fuzz_one() {
  local target=$1
  # The seeds stay untouched; what the fuzzer learns goes to the build tree.
  local corpus="$dir/corpus/$target" findings="$dir/findings/$target"
  mkdir -p "$corpus" "$findings"
  "$dir/orvex_fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "fuzz/corpus/$target" 2>"$dir/$target.log"
}
declare -A running=()
for target in "${targets[@]}"; do
  echo "== fuzz: $target for $seconds s"
  fuzz_one "$target" &
  running[$!]=$target
done
status=0
while [ ${#running[@]} -gt 0 ]; do
  result=0
  wait -n -p pid "${!running[@]}" || result=$?
  target=${running[$pid]}
  unset "running[$pid]"
  if [ "$result" -ne 0 ]; then
    tail -n 60 "$dir/$target.log"
    echo "== fuzz: $target FAILED, input kept in $dir/findings/$target"
    status=1
  else
    echo "== fuzz: $target"
    grep -E '^stat::(number_of_executed_units|new_units_added)' "$dir/$target.log" || true
  fi
done
echo "== fuzz: fuzzing $(($(date +%s) - started)) s"
exit $status
