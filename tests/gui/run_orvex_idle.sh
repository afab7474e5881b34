#!/usr/bin/env bash
# The real program idling on the current X display with no camera and no
# MIDI service: over 10 s it may use at most 0.5 % of a core, counted in the
# CPU ticks (user and system) the kernel charged to it (/proc/PID/stat), not
# in wall-clock time. On failure the ticks of each thread are shown.
#
#   run_orvex_idle.sh ORVEX_BINARY
set -euo pipefail

if [ $# -ne 1 ]; then
  echo "usage: $0 ORVEX_BINARY" >&2
  exit 2
fi
source "$(dirname "$0")/../support/real_program.sh"

# user + system ticks of a /proc stat file; the name in parentheses holds no
# spaces for this program and its threads.
ticks() {
  local fields
  read -r -a fields <"$1" || return 1
  echo $((fields[13] + fields[14]))
}

# A machine with a camera would measure a running camera.
if compgen -G '/dev/video*' >/dev/null; then
  echo "a camera is attached; the idle run needs none"
  exit 77
fi

orvex_copy "$1"
orvex_launch
orvex_wait_window 150
# Start-up settles: the first status line, the first look at the MIDI outputs.
sleep 3
kill -0 "$pid" 2>/dev/null || fail "the program ended by itself"

declare -A before
for task in /proc/"$pid"/task/*; do before[${task##*/}]=$(ticks "$task/stat" || echo 0); done
start=$(ticks "/proc/$pid/stat")
sleep 10
used=$(($(ticks "/proc/$pid/stat") - start))
hz=$(getconf CLK_TCK)
# 0.5 % of 10 s.
limit=$((hz * 10 * 5 / 1000))
if [ "$used" -gt "$limit" ]; then
  for task in /proc/"$pid"/task/*; do
    tid=${task##*/}
    echo "thread $tid ($(cat "$task/comm")): $(($(ticks "$task/stat") - ${before[$tid]:-0})) ticks" >&2
  done
  fail "idle for 10 s the program used $used ticks of $hz a second, more than $limit"
fi
kill -TERM "$pid"
orvex_wait_exit 50 "after SIGTERM"
echo "idle for 10 s the program used $used ticks of $hz a second (at most $limit)"
